/*
 * Registers one set of console options when the actor is created, and removes that same set when
 * it is destroyed.
 */
#include "Source/Saves/Debug/FileAccess_Handler.h"

#include "Engine/Core/Time.h"
#include "Source/Saves/Debug/ConsoleSaveLoadOptions.h"

namespace Source::Saves::Debug {

void FileAccess_Handler::OnCreated() {
    Actor::OnCreated();
    Engine::Time::State().targetFrameRate = 60;
    options = std::make_shared<ConsoleSaveLoadOptions>(Engine::Ref<FileAccess_Handler>(*this));
    System::DebugConsole::Instance().AddOptionContainer(options);
}

void FileAccess_Handler::OnDestroyed() {
    // The console can be gone before this actor is, so it is asked for only while it exists.
    if (options && System::DebugConsole::Exists()) {
        System::DebugConsole::Instance().RemoveOptionContainer(*options);
    }
    options.reset();
    Actor::OnDestroyed();
}

} // namespace Source::Saves::Debug
