#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Label.h"
#include "Source/Ui/ModalWindow.h"
#include "Source/Ui/NotEnoughResourceEvent.h"

namespace Source::Ui {

/// The toast of an unpaid price: opens itself on NotEnoughResourceEvent for a moment of game time, one at a
/// time; events while it shows are dropped.
class NotEnoughResourcePanel : public ModalWindow {
public:
    Engine::Ref<Engine::SceneObject> notEnoughCurrencyParent;
    Engine::Ref<Engine::Label> message;
    /// Seconds of scaled game time.
    float panelDisableWaitTime = 1.5f;

    bool IsPlaying() const { return isPlaying; }

    /// Subscribes the event and hides the content.
    void OnModalRegistered(std::shared_ptr<ModalWindowManager> mwm, Engine::Ref<UiState> owningUiState) override;
    /// Closes its own entry, wherever it is (nothing when a switch closed it already), and lets the next
    /// event show a toast.
    void CloseNotEnoughResourcesModal();

protected:
    void OnDestroyed() override;

private:
    void OnNotEnoughResource(const NotEnoughResourceEvent& event);

    bool isPlaying = false;
    bool subscribed = false;
    Engine::RoutineHandle closeRoutine;
};

} // namespace Source::Ui
