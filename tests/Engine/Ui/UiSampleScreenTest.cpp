/*
 * Builds one screen out of the interface's controls, draws it off screen over a painted sky and
 * land, and writes the picture to a file. Small helpers create and place the repeated pieces; the
 * builder puts them into a header and a panel of two columns, with a row of buttons and a gauge
 * along the bottom. The test starts the engine, builds the screen on a canvas and steps the
 * frames. It checks that a picture was written and holds enough triangles, not how it looks.
 */
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/LayoutRebuilder.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/StartedEngine.h"
#include "Engine/Ui/Toggle.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiSystem.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Dereferences without a check, so the component's object must have a RectTransform. Inside this
// namespace the name hides the type Engine::Rect, which has to be written in full here.
RectTransform& Rect(const Ref<Component>& component) {
    return *RectTransform::Of(component->GetSceneObject());
}

// Both anchors become one point, so the element keeps its size and does not stretch with its
// parent. The pivot is the element's own point that lands at the anchor plus the position: anchor
// {0, 1}, pivot {0, 1} and position {60, -48} put its top left corner 60 to the right of the
// parent's and 48 below it.
void Place(const Ref<Component>& component, Vec2 anchor, Vec2 pivot, Vec2 position) {
    RectTransform& rect = Rect(component);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
}

// A counter of the header: an icon and an amount on a dark pill.
void Counter(SceneObject& parent, UiIcon icon, const char* amount, Vec2 at) {
    auto pill = UiFactory::CreateRect(parent, "Counter", {250, 72})->GetSceneObject().AddComponent<Image>();
    pill->SetColor(Color::FromRgb(0x0B1E3A, 0.55f));
    // Half the height of 72, which rounds the ends into half circles.
    pill->SetCornerRadius(36);
    Place(pill, {0, 1}, {0, 1}, at);
    auto image = UiFactory::CreateIcon(pill->GetSceneObject(), "Icon", icon, 76);
    // The icon is taller than the pill and centred 30 from its left edge, so it sticks out by 8 on
    // the left and ends at 68, clear of the amount at 80.
    Place(image, {0, 0.5f}, {0.5f, 0.5f}, {30, 0});
    auto label = UiFactory::CreateLabel(pill->GetSceneObject(), "Amount", amount, 38, FontFace::SansBold,
                                        UiLook::TextLight, {160, 50});
    label->SetAlignment(Alignment::Left);
    Place(label, {0, 0.5f}, {0, 0.5f}, {80, 0});
}

void Row(SceneObject& list, UiIcon icon, const char* title, const char* detail, ButtonStyle style, const char* action) {
    auto row = UiFactory::CreateRect(list, title, {0, 110})->GetSceneObject().AddComponent<Image>();
    row->SetColor(UiLook::Well);
    row->SetCornerRadius(18);
    auto image = UiFactory::CreateIcon(row->GetSceneObject(), "Icon", icon, 72);
    Place(image, {0, 0.5f}, {0.5f, 0.5f}, {58, 0});
    auto name = UiFactory::CreateLabel(row->GetSceneObject(), "Title", title, 32, FontFace::SansBold, UiLook::TextDark,
                                       {400, 40});
    // The bottom edge of the title and the top edge of the detail are placed from the row's
    // middle, at -2 and -4, so the two lines meet there whatever their heights.
    Place(name, {0, 0.5f}, {0, 0}, {112, -2});
    auto info = UiFactory::CreateLabel(row->GetSceneObject(), "Detail", detail, 26, FontFace::Sans, UiLook::TextMuted,
                                       {300, 34});
    Place(info, {0, 0.5f}, {0, 1}, {112, -4});
    auto button = UiFactory::CreateButton(row->GetSceneObject(), "Action", action, style, {170, 68});
    Place(button, {1, 0.5f}, {1, 0.5f}, {-20, 3});
}

// Every control on one panel, as a screen would put them together. A test fixture, not a game screen.
void BuildSampleScreen(SceneObject& root) {
    UiFactory::CreateBackdrop(root); // the header's counters stay bright over it
    auto header = UiFactory::CreateRect(root, "Header", {0, 120});
    // Anchored to both top corners the header is as wide as the root, and with the pivot on its
    // top edge it hangs 120 down from there.
    header->SetAnchors({0, 1}, {1, 1});
    header->SetPivot({0.5f, 1});
    header->SetAnchoredPosition({0, 0});
    Counter(header->GetSceneObject(), UiIcon::Coin, "12 450", {UiLook::SafeMargin, -24});
    Counter(header->GetSceneObject(), UiIcon::Token, "85", {UiLook::SafeMargin + 280, -24});
    auto stars = UiFactory::CreateRect(header->GetSceneObject(), "Stars", {260, 80});
    Place(stars, {1, 1}, {1, 1}, {-UiLook::SafeMargin, -20});
    auto row = stars->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    // Four stars of 60 and three gaps of 6 take 258 of the 260.
    row->SetSpacing(6);
    for (UiIcon icon : {UiIcon::Star, UiIcon::Star, UiIcon::Star, UiIcon::StarEmpty}) {
        UiFactory::CreateIcon(stars->GetSceneObject(), "Star", icon, 60);
    }

    auto panel = UiFactory::CreatePanel(root, "Panel", {1560, 860});
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40});
    SceneObject& body = panel->GetSceneObject();
    auto heading = UiFactory::CreateLabel(body, "Heading", "AIRLINE SETTINGS", UiLook::HeadingSize, FontFace::SansBold,
                                          UiLook::TextDark, {900, 70});
    Place(heading, {0, 1}, {0, 1}, {60, -48});
    auto close = UiFactory::CreateIconButton(body, "Close", UiIcon::Close, ButtonStyle::Neutral, 84);
    Place(close, {1, 1}, {0.5f, 0.5f}, {-72, -78});

    // Left column: entry, switches, slider, progress and the buttons.
    auto name = UiFactory::CreateInputField(body, "Name", "AIRLINE NAME EXAMPLE", {660, 96});
    Place(name, {0, 1}, {0, 1}, {60, -160});
    // This field is filled and focused and the next one left empty, so both states are in the
    // picture. The tags show what a field does with markup in its text.
    name->SetText("Skyvora <b>Air</b>");
    name->Focus();
    auto empty = UiFactory::CreateInputField(body, "Hub", "HOME AIRPORT", {660, 96});
    Place(empty, {0, 1}, {0, 1}, {60, -276});
    auto music = UiFactory::CreateToggle(body, "Music", "MUSIC", true, {320, 72});
    Place(music, {0, 1}, {0, 1}, {60, -400});
    auto effects = UiFactory::CreateToggle(body, "Effects", "SOUND EFFECTS", false, {340, 72});
    Place(effects, {0, 1}, {0, 1}, {380, -400});
    auto volumeLabel =
        UiFactory::CreateLabel(body, "VolumeLabel", "VOLUME", 30, FontFace::SansBold, UiLook::TextMuted, {200, 40});
    Place(volumeLabel, {0, 1}, {0, 1}, {60, -500});
    auto volume = UiFactory::CreateSlider(body, "Volume", {660, 56});
    Place(volume, {0, 1}, {0, 1}, {60, -544});
    volume->SetValue(0.65f);
    auto loadingLabel = UiFactory::CreateLabel(body, "LoadingLabel", "LOADING  <color=#2EBD59>65%</color>", 30,
                                               FontFace::SansBold, UiLook::TextMuted, {400, 40});
    Place(loadingLabel, {0, 1}, {0, 1}, {60, -620});
    auto track = UiFactory::CreateRect(body, "Track", {660, 28})->GetSceneObject().AddComponent<Image>();
    track->SetColor(UiLook::Well);
    track->SetCornerRadius(14);
    Place(track, {0, 1}, {0, 1}, {60, -666});
    auto bar = UiFactory::CreateRect(track->GetSceneObject(), "Bar", {})->GetSceneObject().AddComponent<Image>();
    // The bar covers the whole track and is cut by its fill amount: 0.65 of 660 shows 429.
    bar->GetRectTransform().Stretch();
    bar->SetColor(UiLook::Positive);
    bar->SetCornerRadius(14);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.65f);

    // Centred, this row begins at 60 like the left column. Its buttons take 4 * 270 + 3 * 28 =
    // 1164 and end at 1224, before the gauge that begins at 1320.
    auto buttons = UiFactory::CreateRect(body, "Buttons", {1440, 96}); // left of the gauge
    Place(buttons, {0.5f, 0}, {0.5f, 0}, {0, 48});
    auto line = buttons->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    line->SetSpacing(28);
    line->SetChildAlignment(Alignment::Left);
    UiFactory::CreateButton(buttons->GetSceneObject(), "Cancel", "CANCEL", ButtonStyle::Neutral, {270, 96});
    UiFactory::CreateButton(buttons->GetSceneObject(), "Save", "SAVE", ButtonStyle::Primary, {270, 96});
    UiFactory::CreateButton(buttons->GetSceneObject(), "Refuel", "REFUEL", ButtonStyle::Warning, {270, 96});
    auto locked =
        UiFactory::CreateButton(buttons->GetSceneObject(), "Locked", "LOCKED", ButtonStyle::Positive, {270, 96});
    locked->SetInteractable(false);

    // Right column: a list, the icons and a gauge.
    auto list = UiFactory::CreateScrollView(body, "Routes", {720, 330});
    Place(list, {1, 1}, {1, 1}, {-60, -160});
    auto listBack = list->GetSceneObject().AddComponent<Image>();
    listBack->SetColor(Color::FromRgb(0xF3F5F8));
    listBack->SetCornerRadius(22);
    SceneObject& rows = list->GetContent()->GetSceneObject();
    Row(rows, UiIcon::MapPin, "ATHENS - RHODES", "412 MILES", ButtonStyle::Primary, "FLY");
    Row(rows, UiIcon::Crate, "SUPPLY CRATE", "READY TO OPEN", ButtonStyle::Positive, "OPEN");
    Row(rows, UiIcon::Plane, "SKY HOPPER", "FUEL 40%", ButtonStyle::Warning, "FUEL");
    Row(rows, UiIcon::Token, "TOKEN PACK", "30 TOKENS", ButtonStyle::Danger, "BUY");
    // The scroll position is a share of what the content has beyond the view, so the rows just
    // added must be laid out first. Four rows of 110 are taller than the view of 330.
    LayoutRebuilder::RebuildImmediate(*list->GetContent());
    list->SetVerticalNormalizedPosition(0.8f); // the top row half under the view's edge

    auto grid = UiFactory::CreateRect(body, "Icons", {720, 100});
    Place(grid, {1, 1}, {1, 1}, {-60, -530});
    auto cells = grid->GetSceneObject().AddComponent<GridLayoutGroup>();
    // Seven cells of 86 and six gaps of 14 take 686 of the 720, so they fit on one row.
    cells->SetCellSize({86, 86});
    cells->SetSpacing({14, 14});
    cells->SetChildAlignment(Alignment::Left);
    for (UiIcon icon : {UiIcon::Coin, UiIcon::Token, UiIcon::Crate, UiIcon::Star, UiIcon::MapPin}) {
        UiFactory::CreateIcon(grid->GetSceneObject(), "Icon", icon, 86);
    }
    for (UiIcon icon : {UiIcon::Plane, UiIcon::Gear}) {
        auto tile =
            UiFactory::CreateRect(grid->GetSceneObject(), "Tile", {86, 86})->GetSceneObject().AddComponent<Image>();
        tile->SetColor(UiLook::Primary);
        tile->SetCornerRadius(20);
        UiFactory::CreateIcon(tile->GetSceneObject(), "Glyph", icon, 56);
    }

    auto dial = UiFactory::CreateRect(body, "Gauge", {200, 200})->GetSceneObject().AddComponent<Image>();
    dial->SetColor(UiLook::CockpitPanel);
    dial->SetCornerRadius(100);
    Rect(dial).SetSizeDelta({180, 180});
    Place(dial, {1, 0}, {1, 0}, {-60, 40});
    // The band is a disc with a radial fill, and the smaller face over it leaves a ring (150 -
    // 118) / 2 = 16 wide. The face has to be created after the band, or the band would cover it.
    auto band =
        UiFactory::CreateRect(dial->GetSceneObject(), "Band", {150, 150})->GetSceneObject().AddComponent<Image>();
    band->SetColor(UiLook::Positive);
    band->SetCornerRadius(75);
    band->SetFillMethod(FillMethod::Radial);
    band->SetFillOrigin(FillOrigin::Left);
    band->SetFillAmount(0.3f);
    auto hole =
        UiFactory::CreateRect(dial->GetSceneObject(), "Face", {118, 118})->GetSceneObject().AddComponent<Image>();
    hole->SetColor(UiLook::CockpitPanel);
    hole->SetCornerRadius(59);
    auto needle =
        UiFactory::CreateRect(dial->GetSceneObject(), "Needle", {70, 8})->GetSceneObject().AddComponent<Image>();
    needle->SetColor(UiLook::Needle);
    needle->SetCornerRadius(4);
    // With the pivot at its left end the needle turns about that end instead of its middle.
    needle->GetRectTransform().SetPivot({0, 0.5f});
    needle->GetSceneObject().SetLocalRotation(35);
    auto digits = UiFactory::CreateLabel(dial->GetSceneObject(), "Digits", "152 KT", 26, FontFace::SansMono,
                                         UiLook::TextLight, {150, 34});
    digits->SetAlignment(Alignment::Center);
    Place(digits, {0.5f, 0}, {0.5f, 0}, {0, 24});
}

// The world behind the interface: sky and a strip of land.
struct Backdrop : IDrawSource {
    void Draw(DrawList& list) override {
        Vec2 screen = list.Camera().screenSize;
        // y runs upwards here: the sky blends from the top edge down to 0, and the land is then
        // drawn over its lowest 22 percent.
        list.FillRect({DrawSpace::Screen}, {{0, 0}, screen},
                      Paint::Linear({0, screen.y}, Color::FromRgb(0x7EC8F0), {0, 0}, Color::FromRgb(0xDDF3FF)));
        list.FillRect({DrawSpace::Screen}, {{0, 0}, {screen.x, screen.y * 0.22f}},
                      Paint::Solid(Color::FromRgb(0x6FA34A)));
    }
};

} // namespace

// Kept as an artefact for a person to look at (artefacts/UiSample.png beside the tests), not compared. The
// frame loop draws it: the platform adds the world, then the UI system's canvases.
TEST(UiSampleScreen, ScreenshotOffscreen) {
    HeadlessDriver driver;
    auto platform = Platform::Create(Tests::OffscreenOptions());
    Backdrop backdrop;
    platform->AddDrawSource(backdrop);
    {
        // The engine and the canvas live in this block and are gone before the backdrop and the
        // platform.
        StartedEngine started(driver.GetRuntime(), *platform);
        auto canvas = UiFactory::CreateCanvas("Sample");
        BuildSampleScreen(canvas->GetSceneObject());
        driver.StepFrames(2);
        // Two frames pass headless before the picture. The screenshot has to be asked for ahead of
        // the frame that writes it, and headless mode is left for that frame.
        driver.Loop().SetHeadless(false);
        platform->RequestScreenshot("artefacts/UiSample.png");
        driver.StepFrames(1);
        EXPECT_EQ(platform->LastScreenshotWritten(), true);
        // A written file could still hold an almost empty picture; the count catches that.
        EXPECT_GT(platform->LastRender().triangles, 1000);
    }
}
