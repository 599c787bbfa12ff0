/*
 * Builds the privacy policy page of the main menu as one state, with a message, two buttons side
 * by side for the documents and an accept button under them, all stored on the state that is
 * returned.
 */
#include "Content/Templates/Ui/FirstRunWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

using Engine::ButtonStyle;

Engine::Ref<Source::Ui::MainMenu::PrivacyPolicyState> BuildPrivacyPolicyState(Engine::SceneObject& parent) {
    auto state =
        BuildTitledState<Source::Ui::MainMenu::PrivacyPolicyState>(parent, "PrivacyPolicyState", "PRIVACY POLICY");
    state->termsAndConditionsAddress = "https://skyvora.example/terms";
    state->privacyPolicyAddress = "https://skyvora.example/privacy";
    auto panel = BuildFirstRunPanel(state->GetSceneObject());
    Engine::SceneObject& area = panel->GetSceneObject();
    BuildFirstRunMessage(area, "Message", "PRIVACY POLICY MESSAGE", 170);
    // The height is the accept button's 40 plus one button height plus 24, which leaves 24 between
    // the rows. Centres at -220 and 220 with a width of 420 leave 20 between the pair.
    state->termsAndConditionButton =
        BuildFirstRunButton(area, "TermsAndConditionButton", "TERMS AND CONDITIONS", ButtonStyle::Neutral,
                            {-220, 40 + Engine::UiLook::ButtonHeight + 24}, 420, 27);
    state->privacyPolicyButton =
        BuildFirstRunButton(area, "PrivacyPolicyButton", "PRIVACY POLICY", ButtonStyle::Neutral,
                            {220, 40 + Engine::UiLook::ButtonHeight + 24}, 420, 27);
    state->acceptPrivacyPolicyButton =
        BuildFirstRunButton(area, "AcceptPrivacyPolicyButton", "ACCEPT", ButtonStyle::Positive, {0, 40}, 420);
    return state;
}

} // namespace Content::Templates::Ui
