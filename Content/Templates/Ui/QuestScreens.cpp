/*
 * Builds the quest strip of the map screen and the two quest popups. The strip is a panel with a
 * title over a row of six marks, joined by progress lines, which are handed to a QuestPanel in
 * order from left to right. A mark is a stack of discs on one spot, of which the mark component
 * shows what fits the quest's progress; the timed quest's mark has a reward crate and a countdown
 * instead. The popups tell of a completed quest and of a newly started timed one, and
 * BuildQuestModals makes both.
 */
#include "Content/Templates/Ui/QuestScreens.h"

#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Ui/MainMenu/QuestCompletedPanel.h"
#include "Source/Ui/MainMenu/TimedQuestStartedPanel.h"

namespace Content::Templates::Ui {

using Engine::FontFace;
using Engine::UiFactory;
using Engine::UiLook;
using namespace Source::Ui::MainMenu;

namespace {

/// The starter line: its third quest is the timed one.
constexpr int MarkCount = 6;
// Counted from zero, so 2 is the third mark. It must stay below MarkCount, or no timed mark is
// built.
constexpr int TimedMark = 2;
// Narrow enough to leave the western islands' names clear in landscape and the gift's pill upright.
constexpr float MarkSize = 44;
// From one mark's left edge to the next, so 66 - 44 = 22 stay free between two discs for the
// progress line.
constexpr float MarkStep = 66;
constexpr float StripPadding = 24;
// Comes to 48 + 5 * 66 + 44 = 422: there is one step fewer than there are marks, and the last mark
// adds its own width.
constexpr float StripWidth = 2 * StripPadding + (MarkCount - 1) * MarkStep + MarkSize;
// The title takes 12 to 78 below the top. The marks reach 84 above the bottom, which is 86 below
// the top, so 8 stay free between them.
constexpr float StripHeight = 170;

Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

/// A round disc of `color` at the mark's middle.
Engine::Ref<Engine::SceneObject> Disc(Engine::SceneObject& mark, const std::string& name, Engine::Color color,
                                      std::optional<Engine::UiIcon> icon = std::nullopt) {
    auto disc = UiFactory::CreatePanel(mark, name, {MarkSize, MarkSize});
    disc->SetColor(color);
    // Half the side as the corner radius turns the square panel into a circle.
    disc->SetCornerRadius(MarkSize / 2);
    disc->SetShadow(std::nullopt);
    Place(Rect(*disc), {0.5f, 0.5f}, {0, 0}, {MarkSize, MarkSize});
    // Without an icon the disc stays plain, as for the disabled marks and the timed mark's
    // background.
    if (icon) {
        auto glyph = UiFactory::CreateIcon(disc->GetSceneObject(), "Icon", *icon, MarkSize * 0.55f);
        Place(Rect(*glyph), {0.5f, 0.5f}, {0, 0}, {MarkSize * 0.55f, MarkSize * 0.55f});
    }
    return Engine::Ref<Engine::SceneObject>(disc->GetSceneObject());
}

/// The line from a mark to the next, behind both.
Engine::Ref<Engine::SceneObject> ProgressLine(Engine::SceneObject& mark) {
    auto line = UiFactory::CreatePanel(mark, "ProgressLine", {MarkStep - MarkSize, 10});
    line->SetColor(UiLook::Positive);
    line->SetCornerRadius(5);
    line->SetShadow(std::nullopt);
    // The line is 22 long and centred 33 to the right of the mark's middle, so it runs from 22 to
    // 44: from this disc's edge to the edge of the next.
    Place(Rect(*line), {0.5f, 0.5f}, {MarkStep / 2, 0}, {MarkStep - MarkSize, 10});
    return Engine::Ref<Engine::SceneObject>(line->GetSceneObject());
}

// Makes one of two kinds of mark and returns it as their common base, so the strip can keep both
// kinds in one list.
Engine::Ref<QuestProgressMark> BuildMark(Engine::SceneObject& strip, int index) {
    auto rect = UiFactory::CreateRect(strip, "Mark" + std::to_string(index), {MarkSize, MarkSize});
    // The last mark starts at 24 + 5 * 66 = 354 and ends at 398, which leaves the same padding of
    // 24 on the right. The 40 below the marks is where the countdown goes.
    Place(*rect, {0, 0}, {StripPadding + index * MarkStep, 40}, {MarkSize, MarkSize});
    Engine::SceneObject& object = rect->GetSceneObject();
    // Behind the discs: made first.
    Engine::Ref<Engine::SceneObject> line = index + 1 < MarkCount ? ProgressLine(object) : nullptr;
    // The line made above belongs to the mark on its left, so the last mark has none and gets null
    // here.
    if (index == TimedMark) {
        auto mark = object.AddComponent<TimedQuestProgressMark>();
        mark->progressLine = line;
        Disc(object, "Background", UiLook::Cash);
        mark->rewardIcon = HangarPicture(object, "RewardIcon", "RewardCrate", {0.5f, 0.5f}, {0, 0}, {38, 38});
        // Made after the crate and partly transparent, so it fades the crate without hiding it.
        mark->disabledObject = Disc(object, "Disabled", Engine::Color(1, 1, 1, 0.6f));
        // Far wider than its mark, but still inside the strip: centred at 178, it covers 18 to 338
        // of 422. It ends 2 above the strip's bottom edge.
        mark->timerText = HangarLabel(object, "TimerText", "", 24, FontFace::SansBold, UiLook::TextDark, {0.5f, 0},
                                      {0, -38}, {320, 34});
        return mark;
    }
    auto mark = object.AddComponent<BasicQuestProgressMark>();
    mark->progressLine = line;
    // The three discs share one place and all start active, so the last one made covers the others
    // until the mark chooses which to show.
    mark->completedQuestIndicator = Disc(object, "Completed", UiLook::Positive, Engine::UiIcon::Tick);
    mark->currentQuestIndicator = Disc(object, "Current", UiLook::Primary, Engine::UiIcon::Star);
    mark->disabledQuestIndicator = Disc(object, "Disabled", UiLook::StarEmpty);
    return mark;
}

void BuildQuestCompletedPanel(Engine::SceneObject& root, MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "QuestCompletedPanel", {900, 560});
    // The component sits on the modal's outer object, the contents on the panel inside it.
    auto popup = panel->GetSceneObject().GetParent()->AddComponent<QuestCompletedPanel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("QUEST COMPLETED"), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::Positive, {0.5f, 1}, {0, -40}, {820, 70});
    auto tick = UiFactory::CreateIcon(object, "Tick", Engine::UiIcon::Tick, 96, UiLook::Positive);
    Place(Rect(*tick), {0.5f, 1}, {0, -130}, {96, 96});
    // Left empty for the popup to fill. Wrapping lets a long description use the label's height of
    // 120.
    popup->questDescription = HangarLabel(object, "QuestDescription", "", 44, FontFace::SansBold, UiLook::TextDark,
                                          {0.5f, 1}, {0, -250}, {820, 120});
    popup->questDescription->SetWrap(true);
    AddPopupClose(object, *popup, manager);
}

void BuildTimedQuestStartedPanel(Engine::SceneObject& root, MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "TimedQuestStartedPanel", {900, 640});
    auto popup = panel->GetSceneObject().GetParent()->AddComponent<TimedQuestStartedPanel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("NEW TIMED QUEST"), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::TextDark, {0.5f, 1}, {0, -40}, {820, 70});
    // Stacked from the top: the crate takes 130 to 330, the caption 350 to 398 and the countdown
    // 400 to 472.
    popup->rewardImage = HangarPicture(object, "RewardImage", "RewardCrate", {0.5f, 1}, {0, -130}, {200, 200});
    HangarLabel(object, "UnlocksIn", Translate("YOUR REWARD UNLOCKS IN"), 32, FontFace::SansBold, UiLook::TextMuted,
                {0.5f, 1}, {0, -350}, {820, 48});
    popup->timerText =
        HangarLabel(object, "TimerText", "", 56, FontFace::SansBold, UiLook::Primary, {0.5f, 1}, {0, -400}, {820, 72});
    AddPopupClose(object, *popup, manager);
}

} // namespace

Engine::Ref<QuestPanel> BuildQuestStrip(Engine::SceneObject& parent) {
    auto strip = UiFactory::CreatePanel(parent, "QuestPanel", {StripWidth, StripHeight});
    // The state starts under the header: the strip sits in its top left corner, over the sea west of the map.
    Place(Rect(*strip), {0, 1}, {UiLook::SafeMargin, -16}, {StripWidth, StripHeight});
    Engine::SceneObject& object = strip->GetSceneObject();
    auto panel = object.AddComponent<QuestPanel>();
    // Two lines rather than a shrunken one: the long titles stay readable on the narrow strip.
    panel->titleText = HangarLabel(object, "TitleText", "", 24, FontFace::SansBold, UiLook::TextDark, {0, 1},
                                   {StripPadding, -12}, {StripWidth - 2 * StripPadding, 66}, Engine::Alignment::Left);
    panel->titleText->SetWrap(true);
    for (int i = 0; i < MarkCount; ++i) {
        // The position in this list is the quest's place in the line, so the timed mark is found
        // at TimedMark.
        panel->progressMarksInOrder.push_back(BuildMark(object, i));
    }
    // It only reads: a drag that starts on it still moves the country map.
    for (auto& graphic : object.GetComponentsInChildren<Engine::Graphic>(true)) {
        // The loop reaches only graphics that already exist, so it has to stay after the title and
        // the marks. Anything added later would catch drags again.
        graphic->SetRaycastTarget(false);
    }
    return panel;
}

void BuildQuestModals(Engine::SceneObject& root, MainMenuManager& manager) {
    BuildQuestCompletedPanel(root, manager);
    BuildTimedQuestStartedPanel(root, manager);
}

} // namespace Content::Templates::Ui
