#pragma once

#include "Engine/Core/Ref.h"
#include "Source/System/DebugConsole.h"

#include <memory>

namespace Source::Saves {
class SaveSystem;
}

namespace Source::Saves::Debug {

class FileAccess_Handler;

/// The debug console's save and load options, for the world of the handler that registered them. The forced
/// failures hold the save file from the device for one write or read (the fault layer answers "access denied"),
/// and the save system reports them through its own failure events.
class ConsoleSaveLoadOptions : public System::IOptionContainer {
public:
    explicit ConsoleSaveLoadOptions(Engine::Ref<FileAccess_Handler> handler) : fileHandler(std::move(handler)) {}

    std::string ContainerName() const override { return "ConsoleSaveLoadOptions"; }
    std::vector<Action> Actions() override;

    void ForceSave();
    /// A new view from the file; the running systems keep their state until they next restore from it.
    void ForceLoad();
    void ForceFailSaving();
    void ForceFailLoading();

private:
    /// Empty (with a warning) when the handler or its world has none.
    Engine::Ref<SaveSystem> Saves() const;

    Engine::Ref<FileAccess_Handler> fileHandler;
};

} // namespace Source::Saves::Debug
