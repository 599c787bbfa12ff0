#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Canvas.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <functional>
#include <memory>

namespace Source::Ui {

class ModalWindow;
class ModalWindowManager;
class UiState;

/// Hands a modal the data of one showing; runs before every showing, also when the modal shows again after the
/// one above it closed.
using PrepareModal = std::function<void(ModalWindow&)>;

/// A panel that opens over a screen state, on its own scene object, listed in a screen root. Hidden from its
/// begin-play on; registered once by its root; set up once, before its first showing.
class ModalWindow : public Ovreline::Core::Components::ActorComponent {
public:
    /// Opens over the current top without hiding it.
    bool actAsOverlay = false;
    /// Opening it first closes every open modal.
    bool isExclusive = false;

    bool ActAsOverlay() const { return actAsOverlay; }
    bool IsExclusive() const { return isExclusive; }
    bool IsSetup() const { return isSetup; }
    /// Empty for a root's own modals.
    const Engine::Ref<UiState>& OwnerState() const { return ownerState; }
    bool IsOpen() const { return isOpen; }
    const std::shared_ptr<ModalWindowManager>& Manager() const { return modalWindowManager; }

    /// Hides the window.
    void BeginPlay() override;
    /// Keeps the manager and owning state. Overrides build their content and call the base.
    virtual void OnModalRegistered(std::shared_ptr<ModalWindowManager> mwm, Engine::Ref<UiState> owningUiState);
    /// Caches the canvas and sorts it just above the enclosing one.
    virtual void Setup();
    /// Overrides call the base.
    virtual void Show();
    virtual void Hide();

protected:
    std::shared_ptr<ModalWindowManager> modalWindowManager;
    Engine::Ref<Engine::Canvas> canvas;

private:
    Engine::Ref<UiState> ownerState;
    bool isSetup = false;
    bool isOpen = false;
};

} // namespace Source::Ui
