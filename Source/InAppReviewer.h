#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Data/SupportSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Source {

/// The rate-the-game dialog the transport flight spawns, shown after a successful flight until the player has
/// answered it (the save's "reviewed"). Its first page asks whether the player likes the game: yes starts the
/// platform's review flow, no turns to the feedback page, which offers a feedback mail. Every way out marks the
/// prompt answered, in the save-data view at once; the file follows at the next save.
class InAppReviewer : public Ovreline::Core::Actor {
public:
    /// The player has answered the prompt before (the save's "reviewed"), read at begin-play.
    bool reviewed = false;
    // Parts of its template (Content/Templates/Ui/ReviewDialogScreen.cpp).
    Engine::Ref<Engine::SceneObject> reviewDialogPanel;
    Engine::Ref<Engine::SceneObject> likeTheGame;
    Engine::Ref<Engine::SceneObject> pleaseGiveFeedback;
    Engine::Ref<Engine::Button> yesButton;
    Engine::Ref<Engine::Button> noButton;
    Engine::Ref<Engine::Button> sendFeedbackButton;
    std::vector<Engine::Ref<Engine::Button>> closeButtons;
    std::shared_ptr<Data::SupportSettings> support;

    void BeginPlay() override;
    /// Shows the dialog, on its first page, unless the player has answered it before.
    void StartReviewProcess();
    /// The no button: the feedback page.
    void ShowFeedbackPanel();
    /// The yes button: marks the prompt answered, then asks the review service; an error ends it silently.
    void TriggerReview();
    /// The feedback button: the feedback mail, then closes.
    void SendMail();
    /// Hides the dialog, back on its first page; marks the prompt answered when asked.
    void CloseAll(bool setReviewed = true);
    void LoadSaveData();
    void StoreSaveData();
    /// "mailto:" + the address + the percent-encoded feedback subject and body.
    static std::string FeedbackMail(const std::string& supportAddress);

    bool IsShown() const { return reviewDialogPanel && reviewDialogPanel->IsActiveSelf(); }

protected:
    void OnDestroyed() override;

private:
    std::vector<std::pair<Engine::Ref<Engine::Button>, std::uint64_t>> listeners;
};

} // namespace Source
