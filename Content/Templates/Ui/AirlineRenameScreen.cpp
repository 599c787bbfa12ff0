/*
 * Builds the screen where the player names or renames the airline. Two headings share one place on
 * the panel, while the input field, error text and next button are common to both cases. The
 * builder stores these parts in the state and forwards button clicks to it; checking the name and
 * choosing the heading are not done here.
 */
#include "Content/Templates/Ui/FirstRunWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Ui/InputField.h"

namespace Content::Templates::Ui {

using Engine::ButtonStyle;
using Engine::UiLook;

namespace {

/// The heading of one of the two panels; the two share the place, one shows at a time.
Engine::Ref<Engine::SceneObject> BuildNamingPanel(Engine::SceneObject& area, const std::string& name,
                                                  std::string_view term) {
    // Created without a size because it is stretched over the whole area straight away.
    auto rect = Engine::UiFactory::CreateRect(area, name, {});
    rect->Stretch();
    BuildFirstRunMessage(rect->GetSceneObject(), "Message", term, 60);
    return Engine::Ref<Engine::SceneObject>(rect->GetSceneObject());
}

} // namespace

Engine::Ref<Source::Ui::MainMenu::AirlineRenameState> BuildAirlineRenameState(Engine::SceneObject& parent) {
    auto state =
        BuildTitledState<Source::Ui::MainMenu::AirlineRenameState>(parent, "AirlineRenameState", "AIRLINE NAME");
    state->prefilledAirlineName = "Skyvora Air";
    auto panel = BuildFirstRunPanel(state->GetSceneObject());
    Engine::SceneObject& area = panel->GetSceneObject();
    state->assignNamePanel = BuildNamingPanel(area, "AssignNamePanel", "NAME YOUR AIRLINE");
    state->renameAirlinePanel = BuildNamingPanel(area, "RenameAirlinePanel", "RENAME YOUR AIRLINE");

    const float width = FirstRunPanelSize.x - 2 * UiLook::PanelPadding;
    auto field = Engine::UiFactory::CreateInputField(area, "NameInputField", Translate("AIRLINE NAME EXAMPLE"),
                                                     {width, UiLook::ButtonHeight});
    Place(*Engine::RectTransform::Of(field->GetSceneObject()), {0.5f, 1}, {0, -130}, {width, UiLook::ButtonHeight});
    // The limit comes from the state's own constant, so the field and the state cannot disagree on
    // the longest name.
    field->SetCharacterLimit(static_cast<int>(Source::Ui::MainMenu::AirlineRenameState::MaxNameLength));
    state->nameInputField = field;
    state->placeHolderText = field->GetPlaceholder();

    auto error = Engine::UiFactory::CreateLabel(area, "ErrorMessageText", "", 30, Engine::FontFace::SansBold,
                                                UiLook::Danger, {width, 50});
    error->SetAlignment(Engine::Alignment::Center);
    error->SetWrap(false);
    Place(*Engine::RectTransform::Of(error->GetSceneObject()), {0.5f, 1}, {0, -246}, {width, 50});
    // Starts hidden and empty; the state holds the reference through which it can be shown.
    error->GetSceneObject().SetActive(false);
    state->errorMessageText = error;

    // A child of the shared area and not of either naming panel, so it stays when the headings
    // swap.
    auto next = BuildFirstRunButton(area, "NextButton", "NEXT", ButtonStyle::Positive, {0, 40});
    // The handler holds its own copy of the reference and tests it at the time of the click; if it
    // is empty by then, the click does nothing.
    next->Clicked().Add([state] {
        if (state) {
            state->OnNextButtonClicked();
        }
    });
    // Going back only makes sense from a rename: a first naming has nowhere to go back to.
    auto back =
        BuildFirstRunButton(*state->renameAirlinePanel, "BackButton", "BACK", ButtonStyle::Neutral, {-335, 40}, 220);
    // The button is a child of renameAirlinePanel, so it appears and disappears with that panel
    // and needs no switching of its own.
    back->Clicked().Add([state] {
        if (state) {
            state->OnBackButtonClicked();
        }
    });
    return state;
}

} // namespace Content::Templates::Ui
