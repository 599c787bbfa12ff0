/*
 * Lets the debug console run a save or load on demand, either normally or with the save file made
 * unreachable. Each option looks up the save system anew and does nothing when there is none. The
 * failing variants put a scoped fault hook around the same SaveFile or LoadFile call, so the
 * regular code path meets the error. The hook is one shared setting of the file system, which is
 * why it must be put back afterwards.
 */
#include "Source/Saves/Debug/ConsoleSaveLoadOptions.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/FileSystem.h"
#include "Ovreline/Core/World.h"
#include "Source/Saves/Debug/FileAccess_Handler.h"
#include "Source/Saves/SaveSystem.h"

#include <cerrno>
#include <string>

namespace Source::Saves::Debug {

namespace {

/// Holds the save file (and the temporaries of its writes) from the device while it lives.
class SaveFileHeld {
public:
    // The hook in force is taken out first, by setting an empty one, because the new hook needs a
    // copy of it to pass other calls on to. The member keeps another copy for the destructor.
    SaveFileHeld() {
        const std::string save = SaveSystem::SaveFileLocation().string();
        previous = Engine::FileSystem::SetFaultHook({});
        Engine::FileSystem::SetFaultHook([save, next = previous](Engine::FileCall call,
                                                                 const std::filesystem::path& path,
                                                                 const std::filesystem::path& to) {
            // Matching by prefix also catches names that extend the save's path: for "a/save",
            // both "a/save" and "a/save.tmp" are held. Calls other than Open and Create are not
            // held, even on the save itself.
            const bool held =
                (call == Engine::FileCall::Open || call == Engine::FileCall::Create) && path.string().starts_with(save);
            // Calls that are not held get the earlier hook's answer, or 0 for no fault.
            return held ? EACCES : (next ? next(call, path, to) : 0);
        });
    }
    // Puts back whatever was set before, so nested holds must end in reverse order; scoped objects
    // do this by themselves.
    ~SaveFileHeld() { Engine::FileSystem::SetFaultHook(std::move(previous)); }
    SaveFileHeld(const SaveFileHeld&) = delete;
    SaveFileHeld& operator=(const SaveFileHeld&) = delete;

private:
    Engine::FileFaultHook previous;
};

} // namespace

std::vector<System::IOptionContainer::Action> ConsoleSaveLoadOptions::Actions() {
    // The actions capture this object, so it must outlive them.
    return {{"ForceSave", [this] { ForceSave(); }},
            {"ForceLoad", [this] { ForceLoad(); }},
            {"ForceFailSaving", [this] { ForceFailSaving(); }},
            {"ForceFailLoading", [this] { ForceFailLoading(); }}};
}

Engine::Ref<SaveSystem> ConsoleSaveLoadOptions::Saves() const {
    // Handler, world and subsystem may each be missing; all three cases end in the one warning and
    // an empty reference.
    const Engine::Ref<Ovreline::Core::World> world = fileHandler ? fileHandler->GetWorld() : nullptr;
    Engine::Ref<SaveSystem> system = world ? world->GetSubsystem<SaveSystem>() : Engine::Ref<SaveSystem>();
    if (!system) {
        Engine::Log::Warning("No save system in the file handler's world; the option does nothing");
    }
    return system;
}

void ConsoleSaveLoadOptions::ForceSave() {
    if (auto system = Saves()) {
        system->SaveFile();
    }
}

void ConsoleSaveLoadOptions::ForceLoad() {
    if (auto system = Saves()) {
        system->LoadFile();
    }
}

void ConsoleSaveLoadOptions::ForceFailSaving() {
    if (auto system = Saves()) {
        try {
            // Declared inside the try block so that unwinding restores the old hook before the
            // handler logs the error.
            SaveFileHeld held;
            system->SaveFile();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("ForceFailSaving unexpected exception (ikr?\?): ") + error.what() + "\n" +
                               Engine::CurrentStackTrace(1));
        }
    }
}

void ConsoleSaveLoadOptions::ForceFailLoading() {
    if (auto system = Saves()) {
        try {
            // The hold covers just this load; a ForceLoad afterwards reaches the file again.
            SaveFileHeld held;
            system->LoadFile();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("ForceFailLoading unexpected exception (ikr?\?): ") + error.what() + "\n" +
                               Engine::CurrentStackTrace(1));
        }
    }
}

} // namespace Source::Saves::Debug
