/*
 * Builds the modals that open from the options screen: the language picker, the change log and the
 * pilot manual. They follow one pattern: BuildModalFrame returns an inner panel, the contents go
 * into that panel, and the component goes on its parent, the whole modal. The finished component
 * is then added to the option state's additionalModals, so that state must exist first. The
 * language picker binds its clicks here, while the other two store their buttons in fields and
 * leave the handling to their components. BuildPilotManual does no registering itself, so it can
 * also serve another parent.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Data/Changelog.h"
#include "Source/Data/SupportSettings.h"
#include "Source/Ui/MainMenu/ChangeLogsPanel.h"
#include "Source/Ui/MainMenu/LanguageSelectModal.h"

#include <array>

namespace Content::Templates::Ui {

using Engine::Alignment;
using Engine::ButtonStyle;
using Engine::FontFace;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::MainMenu::ChangeLogsPanel;
using Source::Ui::MainMenu::LanguageSelectModal;
using Source::Ui::MainMenu::PilotManual;

namespace {

constexpr Engine::Vec2 ManualSize{1000, 820};

// For the fields that hold a scene object instead of a component.
Ref<SceneObject> ObjectOf(const Engine::Component& component) {
    return Ref<SceneObject>(component.GetSceneObject());
}

Ref<Engine::Label> Heading(SceneObject& panel, std::string_view term) {
    return HangarLabel(panel, "Title", Translate(term), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                       {0.5f, 1}, {0, -40}, {800, 80});
}

// `text` is shown as given, so a term has to be translated by the caller. The box is centred
// across the parent and hangs from its top edge, with lines starting at its left: `at.y` is minus
// the distance from the top.
Ref<Engine::Label> BodyText(SceneObject& parent, const std::string& name, std::string_view text, Engine::Vec2 at,
                            Engine::Vec2 size) {
    auto label = UiFactory::CreateLabel(parent, name, text, UiLook::BodySize, FontFace::Sans, UiLook::TextDark, size);
    label->SetAlignment(Alignment::TopLeft);
    Place(*Engine::RectTransform::Of(label->GetSceneObject()), {0.5f, 1}, at, size);
    return label;
}

void BuildLanguageSelect(SceneObject& root, Source::Ui::UiState& options) {
    auto panel = BuildModalFrame(root, "LanguageSelectModal", {800, 440});
    auto modal = panel->GetSceneObject().GetParent()->AddComponent<LanguageSelectModal>();
    SceneObject& area = panel->GetSceneObject();
    Heading(area, "CHOOSE LANGUAGE");
    // Two buttons of 320 centred at -180 and 180 cover -340 to -20 and 20 to 340, which leaves a
    // gap of 40 between them.
    BindClick(*HangarButton(area, "EnglishButton", "ENGLISH", ButtonStyle::Primary, {0.5f, 0.5f}, {-180, -10},
                            {320, UiLook::ButtonHeight}),
              modal, &LanguageSelectModal::SetEnglishLanguage);
    BindClick(*HangarButton(area, "GermanButton", "GERMAN", ButtonStyle::Primary, {0.5f, 0.5f}, {180, -10},
                            {320, UiLook::ButtonHeight}),
              modal, &LanguageSelectModal::SetGermanLanguage);
    BindClick(*HangarButton(area, "CloseButton", "CLOSE", ButtonStyle::Neutral, {0.5f, 0}, {0, 40},
                            {320, UiLook::ButtonHeight}),
              modal, &LanguageSelectModal::Close);
    // The option state reaches the modal through this list, so leaving this out would cut the
    // picker off from it.
    options.additionalModals.push_back(modal);
}

void BuildChangeLog(SceneObject& root, Source::Ui::UiState& options) {
    auto panel = BuildModalFrame(root, "ChangeLogsPanel", {1000, 820});
    auto log = panel->GetSceneObject().GetParent()->AddComponent<ChangeLogsPanel>();
    SceneObject& area = panel->GetSceneObject();
    Heading(area, "CHANGE LOG");
    log->changelogSource = Engine::Resources::Load<Source::Data::Changelog>("Tables/Changelog");
    // Starts empty, to be filled from changelogSource by the panel. It runs from 140 to 660 below
    // the top of a panel 820 high, which leaves 160 for the close button.
    log->changelogField = BodyText(area, "ChangelogField", "", {0, -140}, {900, 520});
    // Stored with no click bound here: the panel component takes care of the button.
    log->closeChangeLogPanel = HangarButton(area, "CloseButton", "CLOSE", ButtonStyle::Neutral, {0.5f, 0}, {0, 40},
                                            {320, UiLook::ButtonHeight});
    options.additionalModals.push_back(log);
}

// `name` goes into object names and is never shown; `title` and `text` are terms to translate.
struct Chapter {
    const char* name;
    const char* title;
    const char* text;
};
// The order here is the order of the buttons and of the pages, so a button and its page share one
// index. A new chapter needs an entry here and room in the list.
constexpr std::array<Chapter, 4> Chapters{{
    {"Cockpit", "MANUAL CHAPTER COCKPIT", "MANUAL COCKPIT TEXT"},
    {"TakeOff", "MANUAL CHAPTER TAKEOFF", "MANUAL TAKEOFF TEXT"},
    {"Autopilot", "MANUAL CHAPTER AUTOPILOT", "MANUAL AUTOPILOT TEXT"},
    {"MapAndHangar", "MANUAL CHAPTER MAP", "MANUAL MAP TEXT"},
}};

} // namespace

Ref<PilotManual> BuildPilotManual(SceneObject& parent) {
    auto panel = BuildModalFrame(parent, "PilotManual", ManualSize);
    // The modal's root, not the inner panel: the manual keeps a ref to it below as the object that
    // stands for the whole manual.
    SceneObject& object = *panel->GetSceneObject().GetParent();
    auto manual = object.AddComponent<PilotManual>();
    manual->pilotPanelParentGO = Ref<SceneObject>(object);
    // Without the support settings the manual is still built, and its video link keeps its default
    // value.
    if (const auto support = Engine::Resources::Load<Source::Data::SupportSettings>("Services/Support")) {
        manual->VideoTutorialLink = support->videoTutorialLink;
    }
    SceneObject& area = panel->GetSceneObject();
    Heading(area, "PILOT MANUAL");
    manual->backToOptionPanelButton = UiFactory::CreateIconButton(area, "BackToOptionsButton", Engine::UiIcon::Back);
    Place(*Engine::RectTransform::Of(manual->backToOptionPanelButton->GetSceneObject()), {0, 1}, {24, -24}, {88, 88});

    auto list = UiFactory::CreateRect(area, "ManualMenuPage", {});
    // The chapter list and the chapter page both stretch over the whole panel, so just one of them
    // should be active at a time.
    list->Stretch();
    manual->manualMenuPageGO = ObjectOf(*list);
    for (std::size_t i = 0; i < Chapters.size(); ++i) {
        // Buttons start 150 below the top and step by 120: 150, 270, 390 and 510. A fifth would
        // start at 630, so check it against the video button at the bottom.
        manual->chapterButtons.push_back(HangarButton(
            list->GetSceneObject(), std::string("Chapter") + Chapters[i].name, Chapters[i].title, ButtonStyle::Primary,
            {0.5f, 1}, {0, -150 - 120 * static_cast<float>(i)}, {640, UiLook::ButtonHeight}));
    }
    manual->watchVideoTutorialButton =
        HangarButton(list->GetSceneObject(), "WatchVideoButton", "WATCH VIDEO", ButtonStyle::Positive, {0.5f, 0},
                     {0, 48}, {640, UiLook::ButtonHeight});

    auto pages = UiFactory::CreateRect(area, "ChapterPage", {});
    pages->Stretch();
    manual->chapterPanelGO = ObjectOf(*pages);
    for (const Chapter& chapter : Chapters) {
        auto page = UiFactory::CreateRect(pages->GetSceneObject(), std::string(chapter.name) + "Panel", {});
        page->Stretch();
        // The modal's title ends 120 below the top, this heading covers 140 to 200, and the text
        // runs from 220 to 620, clear of the back button.
        HangarLabel(page->GetSceneObject(), "Heading", Translate(chapter.title), 44, FontFace::SansBold,
                    UiLook::Primary, {0.5f, 1}, {0, -140}, {900, 60});
        BodyText(page->GetSceneObject(), "Text", Translate(chapter.text), {0, -220}, {880, 400});
        // Pages start hidden, and so does their container below. To show a chapter, both the
        // container and that one page must be active, and the page shown before must be hidden
        // again.
        page->GetSceneObject().SetActive(false);
        manual->chapterPanels.push_back(ObjectOf(*page));
    }
    // Sits in the container beside the pages, not inside one, so a single button serves all the
    // chapters.
    manual->backToMunualMenuButton =
        HangarButton(pages->GetSceneObject(), "BackToManualButton", "BACK", ButtonStyle::Neutral, {0.5f, 0}, {0, 48},
                     {320, UiLook::ButtonHeight});
    // Leaves the chapter list as the page a player meets first.
    pages->GetSceneObject().SetActive(false);
    return manual;
}

void BuildOptionsModals(SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    // The modals are reached through the options state, so without one there is nothing to attach
    // them to and none is built.
    if (!manager.optionsState) {
        return;
    }
    BuildLanguageSelect(root, *manager.optionsState);
    BuildChangeLog(root, *manager.optionsState);
    manager.optionsState->additionalModals.push_back(BuildPilotManual(root));
}

} // namespace Content::Templates::Ui
