#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Source/Ui/ModalWindow.h"

#include <functional>

namespace Source::Ui {

/// The question before tokens are spent. It spends nothing itself: Yes shows the success state for a moment of
/// game time, closes, then runs the allow callback, which spends; No runs the deny callback and closes.
class TokenConfirmationPanel : public ModalWindow {
public:
    Engine::Ref<Engine::SceneObject> confirmationPanel;
    Engine::Ref<Engine::SceneObject> tokenDeductionSuccessful;
    Engine::Ref<Engine::Button> yesButton;
    Engine::Ref<Engine::Button> noButton;
    /// Seconds of scaled game time the success state stays.
    float panelDisableWaitTime = 1.5f;

    /// The callbacks of the coming showing (either may be empty); a showing without it keeps the last ones.
    void Prepare(std::function<void()> allow, std::function<void()> deny);
    /// After the first tap the buttons stop answering until the next Show: one allow per confirmation.
    void OnYesButtonClicked();
    void OnNoButtonClicked();
    /// Closes its own entry; the allow runs only when the panel was still on the stack (a screen switch
    /// meanwhile closed it unconfirmed).
    void GrantRewardAndCloseModal();

    void LateBeginPlay() override;
    /// The question again, its buttons answering.
    void Show() override;

protected:
    void OnDestroyed() override;

private:
    void SetButtonsInteractable(bool interactable);

    std::function<void()> onAllow;
    std::function<void()> onDeny;
    bool answered = false;
    Engine::RoutineHandle grantRoutine;
};

} // namespace Source::Ui
