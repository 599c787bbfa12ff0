/*
 * Builds the options screen: a titled state with a close button and one panel holding three rows
 * of controls. The first row has the music, sound and haptics switches, the second three wide
 * buttons, the third the tutorial and contact buttons beside two language buttons. Each button is
 * bound to a member function of OptionsState, so the screen itself holds no settings logic. The
 * parts that the state changes later, namely the red crosses, the tutorial button and the version
 * label, are stored in its fields while the screen is built.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Ui/MainMenu/OptionsState.h"

namespace Content::Templates::Ui {

using Engine::ButtonStyle;
using Engine::FontFace;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::MainMenu::OptionsState;

namespace {

constexpr Engine::Vec2 PanelSize{1000, 520};
constexpr Engine::Vec2 SwitchSize{300, 130};
constexpr Engine::Vec2 WideButton{300, UiLook::ButtonHeight};
// Columns of 300 at steps of 320 leave gaps of 20. The three span -470 to 470 from the middle,
// which leaves 30 on either side of the 1000 wide panel.
constexpr float ColumnStep = 320;

/// The button's label smaller, so that the longer German terms fit.
void LabelSize(Engine::Button& button, float size) {
    // The label is dereferenced without a test, so this is for buttons that were built with one.
    button.GetSceneObject().GetComponentInChildren<Engine::Label>(true)->SetFontSize(size);
}

/// A switch tile: the term over a switch, the red cross over the switch while it is off.
Ref<Engine::Image> BuildSwitch(SceneObject& panel, const std::string& name, std::string_view term, float x,
                               const Ref<OptionsState>& state, void (OptionsState::*toggle)()) {
    constexpr Engine::Vec2 Track{96, 48};
    constexpr float TrackBottom = 22;
    auto button = HangarButton(panel, name, term, ButtonStyle::Neutral, {0.5f, 1}, {x, -36}, SwitchSize);
    BindClick(*button, state, toggle);
    auto label = button->GetSceneObject().GetComponentInChildren<Engine::Label>(true);
    label->SetFontSize(30);
    label->SetShrinkToFit(true);
    // The label covers 12 to 52 below the tile's top. The track's 48 end 22 above the bottom of
    // the 130 tall tile, so it starts at 60 and the two stay 8 apart.
    Place(label->GetRectTransform(), {0.5f, 1}, {0, -12}, {SwitchSize.x - 40, 40});

    auto track = UiFactory::CreatePanel(button->GetSceneObject(), "Switch", Track);
    track->SetColor(UiLook::Positive);
    track->SetCornerRadius(Track.y / 2);
    track->SetShadow(std::nullopt);
    // Track, knob and cross all ignore taps, so that a tap on the drawn switch still reaches the
    // button below it.
    track->SetRaycastTarget(false);
    Place(track->GetRectTransform(), {0.5f, 0}, {0, TrackBottom}, Track);
    auto knob = UiFactory::CreatePanel(track->GetSceneObject(), "Knob", {Track.y - 8, Track.y - 8});
    knob->SetColor(UiLook::TextLight);
    knob->SetCornerRadius((Track.y - 8) / 2);
    knob->SetShadow(std::nullopt);
    knob->SetRaycastTarget(false);
    // The knob is 40 tall in a track of 48, so 4 stay free on each side. It is fixed at the right
    // end of a track in the positive colour: the switch is drawn as on, and only the cross tells
    // that it is off.
    Place(knob->GetRectTransform(), {1, 0.5f}, {-4, 0}, {Track.y - 8, Track.y - 8});

    // Made after the switch, so drawn over it.
    constexpr float Cross = 56;
    auto cross =
        UiFactory::CreateIcon(button->GetSceneObject(), "RedCross", Engine::UiIcon::Close, Cross, UiLook::Danger);
    cross->SetRaycastTarget(false);
    // The cross is taller than the track, so it starts lower to share its middle: 22 + (48 - 56) /
    // 2 = 18, and 18 + 28 = 46 = 22 + 24.
    Place(*Engine::RectTransform::Of(cross->GetSceneObject()), {0.5f, 0}, {0, TrackBottom + (Track.y - Cross) / 2},
          {Cross, Cross});
    // Callers get the cross, not the button, since the cross is the part that has to change with
    // the setting.
    return cross;
}

Ref<Engine::Button> BuildWide(SceneObject& panel, const std::string& name, std::string_view term, ButtonStyle style,
                              Engine::Vec2 at, const Ref<OptionsState>& state, void (OptionsState::*handler)()) {
    auto button = HangarButton(panel, name, term, style, {0.5f, 1}, at, WideButton);
    LabelSize(*button, 26);
    BindClick(*button, state, handler);
    return button;
}

} // namespace

Ref<Source::Ui::UiState> BuildOptionsState(SceneObject& parent) {
    auto state = BuildTitledState<OptionsState>(parent, "OptionsState", "OPTIONS");
    state->support = Engine::Resources::Load<Source::Data::SupportSettings>("Services/Support");
    SceneObject& frame = state->GetSceneObject();

    auto close = UiFactory::CreateIconButton(frame, "CloseButton", Engine::UiIcon::Close);
    // The middle lies at 500 - 44 = 456, so the 88 wide button ends flush with the panel's right
    // edge. It reaches down to 118, just above the panel's top at 130.
    Place(*Engine::RectTransform::Of(close->GetSceneObject()), {0.5f, 1}, {PanelSize.x / 2 - 44, -30}, {88, 88});
    BindClick(*close, state, &OptionsState::CloseOptions);

    auto panel = UiFactory::CreatePanel(frame, "Panel", PanelSize);
    Place(panel->GetRectTransform(), {0.5f, 1}, {0, -130}, PanelSize);
    SceneObject& area = panel->GetSceneObject();

    state->musicRedCrossImage =
        BuildSwitch(area, "MusicButton", "MUSIC", -ColumnStep, state, &OptionsState::ToggleMusicStatus);
    state->sfxRedCrossImage = BuildSwitch(area, "SfxButton", "SOUND EFFECTS", 0, state, &OptionsState::ToggleSfxStatus);
    state->hapticsRedCrossImage =
        BuildSwitch(area, "HapticsButton", "HAPTICS", ColumnStep, state, &OptionsState::ToggleHapticStatus);

    // Rows are measured down from the panel's top: 36 above the switches, their height of 130 and
    // a gap of 28 give -194.
    const float rowTwo = -36 - SwitchSize.y - 28;
    BuildWide(area, "LanguageButton", "LANGUAGE", ButtonStyle::Primary, {-ColumnStep, rowTwo}, state,
              &OptionsState::OnLanguageSelectClick);
    BuildWide(area, "PilotManualButton", "PILOT MANUAL", ButtonStyle::Primary, {0, rowTwo}, state,
              &OptionsState::OnPilotManualBookButtonClick);
    BuildWide(area, "ChangeLogButton", "CHANGE LOG", ButtonStyle::Primary, {ColumnStep, rowTwo}, state,
              &OptionsState::OnChangeLogButtonClick);

    // Built from rowTwo, so a change to the switch or button height moves this row along with the
    // one above.
    const float rowThree = rowTwo - UiLook::ButtonHeight - 24;
    // The only wide button the state keeps a reference to; the others need nothing but their click
    // handler.
    state->tutorialButton = BuildWide(area, "TutorialButton", "TUTORIAL", ButtonStyle::Positive,
                                      {-ColumnStep, rowThree}, state, &OptionsState::BeginTutorial);
    BuildWide(area, "ContactButton", "CONTACT US", ButtonStyle::Neutral, {0, rowThree}, state,
              &OptionsState::OnContactusButtonClick);
    // The two languages at a tap, beside the picker.
    auto english = HangarButton(area, "EnglishButton", "ENGLISH", ButtonStyle::Neutral, {0.5f, 1},
                                {ColumnStep - 77, rowThree}, {146, UiLook::ButtonHeight});
    LabelSize(*english, 26);
    BindClick(*english, state, &OptionsState::SetEnglishLanguage);
    // At 77 to either side of the column's middle, two buttons of 146 leave 8 between them and
    // together measure 300, the width of one wide button.
    auto german = HangarButton(area, "GermanButton", "GERMAN", ButtonStyle::Neutral, {0.5f, 1},
                               {ColumnStep + 77, rowThree}, {146, UiLook::ButtonHeight});
    LabelSize(*german, 26);
    BindClick(*german, state, &OptionsState::SetGermanLanguage);

    // Built empty; the state gets the label to write the version into.
    state->version =
        HangarLabel(area, "Version", "", 28, FontFace::Sans, UiLook::TextMuted, {0.5f, 0}, {0, 24}, {900, 40});
    return state;
}

} // namespace Content::Templates::Ui
