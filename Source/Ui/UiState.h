#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Canvas.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/System/IUiGame.h"

#include <vector>

namespace Source::Ui {

class ModalWindow;
class UiRootBase;

/// One full-screen state of a screen root, on a scene object of its own below the root: active exactly while it
/// is the root's current state. Concrete states add their work to Enter and Exit and call the base.
class UiState : public Ovreline::Core::Components::ActorComponent {
public:
    /// Modals that belong to this state; the root registers them when the state is added.
    std::vector<Engine::Ref<ModalWindow>> additionalModals;
    const std::vector<Engine::Ref<ModalWindow>>& AdditionalModals() const { return additionalModals; }

    /// Activates the state's object.
    virtual void Enter();
    /// Deactivates the state's object.
    virtual void Exit();
    /// Once, when the root adds the state: deactivates it, caches the root, game mode and canvas, and sorts its
    /// canvas just above the enclosing one.
    virtual void Setup();

protected:
    /// The owning root, whichever its states; a state of one root casts it to its own.
    Engine::Ref<UiRootBase> menuState;
    /// Empty when the world's game mode is not the game's.
    System::UiGameRef gameMode;
    Engine::Ref<Engine::Canvas> canvas;
};

} // namespace Source::Ui
