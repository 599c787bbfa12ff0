/*
 * Declares a reusable question panel that knows nothing of what an answer means: it only passes
 * each click on to its subscribers.
 */
#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <cstdint>
#include <string>

namespace Source::Ui::MainMenu {

/// A question with a yes and a no button; whoever asks subscribes to the answers.
class YesNoPanel : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::Label> textQuestion;
    Engine::Ref<Engine::Button> yesButton;
    Engine::Ref<Engine::Button> noButton;

    // Returned by reference, so that callers subscribe to the panel's own list and not to a copy.
    Engine::CallbackList<>& YesClicked() { return yesClicked; }
    Engine::CallbackList<>& NoClicked() { return noClicked; }
    const Engine::Ref<Engine::Label>& TextQuestion() const { return textQuestion; }

    void BeginPlay() override;
    void OnYesClicked();
    void OnNoClicked();
    void UpdateQuestion(const std::string& text);

protected:
    void OnDestroyed() override;

private:
    Engine::CallbackList<> yesClicked;
    Engine::CallbackList<> noClicked;
    // Ids from ListenToClicks, zero until BeginPlay has run; OnDestroyed needs them to detach the
    // clicks.
    std::uint64_t yesListener = 0;
    std::uint64_t noListener = 0;
};

} // namespace Source::Ui::MainMenu
