#pragma once

#include "Ovreline/Core/Actor.h"

#include <memory>

namespace Source::Saves::Debug {

class ConsoleSaveLoadOptions;

/// Puts the save and load options in the debug console for its life, and runs the game at 60 frames a second.
class FileAccess_Handler : public Ovreline::Core::Actor {
protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<ConsoleSaveLoadOptions> options;
};

} // namespace Source::Saves::Debug
