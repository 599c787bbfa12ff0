#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Button.h"
#include "Source/System/IAudioManager.h"
#include "Source/Ui/IPopup.h"
#include "Source/Ui/ModalWindow.h"

#include <functional>
#include <optional>

namespace Source::Ui {

/// The base of the popups: a close button, an optional hide animation (trigger "Hide"; its end calls
/// AnimatorHidePanel, the show animation calls PlayShowFeedbacks, both as animator events of those names),
/// feedbacks and a haptic on showing. Closed fires once per Close that closed the panel, after ModalClosedEvent.
class EncouragingPanel : public ModalWindow, public IPopup {
public:
    static constexpr const char* HideTrigger = "Hide";

    Engine::Ref<Engine::Animator> animator;
    /// Played when the show animation reaches its feedback point (a feedback player's Play).
    std::function<void()> feedbacks;
    Engine::Ref<Engine::Button> closePanelButton;
    std::optional<System::HapticClip> showingHaptic;

    std::uint64_t SubscribeClosed(std::function<void()> callback) override;
    void UnsubscribeClosed(std::uint64_t id) override;
    bool CanShow() override { return true; }
    void ShowPopup() override;

    /// The close button's handler: the click, then the hide animation (or Close at once), and the button stops
    /// answering until the panel shows again.
    void ClosePanel();
    /// The end of the hide animation.
    void AnimatorHidePanel();
    void PlayShowFeedbacks();
    /// Closes the panel's own entry of the stack (the top one, or further down), then raises Closed. A panel that
    /// is not on the stack closes nothing and raises nothing.
    virtual void Close();
    /// The showing haptic, with the selection preset as fallback.
    void PlayHaptic();

    void BeginPlay() override;
    /// Makes the close button answer again: the show animation that would do it is optional.
    void Show() override;
    void Hide() override;

protected:
    void OnDestroyed() override;

private:
    Engine::CallbackList<> closed;
    std::uint64_t animatorListener = 0;
    bool hiding = false;
};

} // namespace Source::Ui
