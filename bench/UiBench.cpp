#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiRevision.h"
#include "Engine/Ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

/// A shop-like screen: a scroll view of `rows` product rows (panel, icon, two labels, a button) and a grid of
/// icons, under a header; returns the header's clock.
Engine::Ref<Engine::Label> BuildShop(Engine::SceneObject& root, int rows) {
    using namespace Engine;
    auto clock = UiFactory::CreateLabel(root, "Clock", "00:00", 36, FontFace::SansBold);
    auto list = UiFactory::CreateScrollView(root, "Products", {1200, 800});
    for (int i = 0; i < rows; ++i) {
        auto row = UiFactory::CreatePanel(list->GetContent()->GetSceneObject(), "Row", {0, 140});
        UiFactory::CreateIcon(row->GetSceneObject(), "Icon", UiIcon::Crate, 100);
        UiFactory::CreateLabel(row->GetSceneObject(), "Name", "SUPPLY CRATE <b>x3</b>", 36, FontFace::SansBold);
        UiFactory::CreateLabel(row->GetSceneObject(), "Info", "Three parts for a random aircraft of your fleet");
        UiFactory::CreateButton(row->GetSceneObject(), "Buy", "BUY", ButtonStyle::Positive, {200, 80});
    }
    auto grid = UiFactory::CreateRect(root, "Icons", {1200, 200});
    grid->GetSceneObject().AddComponent<GridLayoutGroup>()->SetCellSize({90, 90});
    for (int i = 0; i < 24; ++i) {
        UiFactory::CreateIcon(grid->GetSceneObject(), "Icon", static_cast<UiIcon>(i % 11), 90);
    }
    return clock;
}

/// Frames of the shop screen of `state.range(0)` rows; with `clock`, its clock shows a new time every frame.
void RunShopFrames(benchmark::State& state, bool clock) {
    Engine::HeadlessDriver driver;
    Engine::UiSystem ui;
    auto canvas = Engine::UiFactory::CreateCanvas("Shop");
    auto label = BuildShop(canvas->GetSceneObject(), static_cast<int>(state.range(0)));
    Engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        if (clock) {
            label->SetText(frame++ % 2 == 0 ? "12:00" : "12:01");
        }
        ui.PollInput();
        list.Clear();
        ui.Draw(list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}

} // namespace

// One frame of the UI's own work on a busy screen: lay every canvas out and route the (empty) input, then
// add the drawing of every canvas to a draw list.
static void BM_UiFrameOfAShopScreen(benchmark::State& state) {
    RunShopFrames(state, false);
}
BENCHMARK(BM_UiFrameOfAShopScreen)->Arg(10)->Arg(40)->Arg(160)->Arg(640)->Unit(benchmark::kMicrosecond);

// The same screen while its clock counts every frame: only the clock is laid out again, and the rows scrolled
// out of the list stay passed by, so it should cost about what the still screen above does.
static void BM_UiFrameOfAShopScreenWithAClock(benchmark::State& state) {
    RunShopFrames(state, true);
}
BENCHMARK(BM_UiFrameOfAShopScreenWithAClock)->Arg(10)->Arg(40)->Arg(160)->Arg(640)->Unit(benchmark::kMicrosecond);

// A still UI drawn offscreen to the end, on the accelerated (0) or software (1) renderer: its commands drawn
// every frame (kept 0), or drawn once into a screen-sized kept layer shown from then on while the UI revision
// stays the same (kept 1). The UI is the shop screen of 40 rows, or (sparse 1) only a clock and a button, as a
// flight's screen. Tells whether keeping a screen's picture pays on a CPU rasteriser.
static void BM_UiScreenDrawn(benchmark::State& state) {
    Engine::HeadlessDriver driver;
    Engine::PlatformOptions options;
    options.kind = Engine::PlatformKind::Offscreen;
    options.audio = false;
    options.vsync = false;
    options.softwareDrawing = state.range(0) == 1;
    std::unique_ptr<Engine::Platform> platform;
    try {
        platform = Engine::Platform::Create(options);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const bool kept = state.range(1) == 1;
    Engine::UiSystem ui;
    auto canvas = Engine::UiFactory::CreateCanvas("Shop");
    if (state.range(2) == 1) {
        Engine::UiFactory::CreateLabel(canvas->GetSceneObject(), "Clock", "12:00", 36, Engine::FontFace::SansBold);
        auto pause = Engine::UiFactory::CreateButton(canvas->GetSceneObject(), "Pause", "PAUSE",
                                                     Engine::ButtonStyle::Primary, {200, 80});
        Engine::RectTransform::Of(pause->GetSceneObject())->SetAnchoredPosition({700, 400});
    } else {
        BuildShop(canvas->GetSceneObject(), 40);
    }
    auto layer = std::make_shared<Engine::CachedLayer>(Engine::Rect{{0, 0}, Engine::Screen::Size()});
    std::uint64_t keptAt = 0;
    for (auto _ : state) {
        platform->PollInput();
        ui.PollInput();
        Engine::DrawList& frame = platform->Frame();
        frame.SetClearColor(Engine::Color::FromRgb(0xDDF3FF));
        if (!kept) {
            ui.Draw(frame);
        } else {
            if (keptAt != Engine::UiRevision::Current()) {
                Engine::DrawList& content = layer->Edit();
                content.Clear();
                ui.Draw(content);
                keptAt = Engine::UiRevision::Current();
            }
            frame.Layer({Engine::DrawSpace::Screen, 0}, layer);
        }
        platform->Render();
        platform->FinishDrawing();
    }
    state.SetLabel(platform->RendererName() + (kept ? ", kept layer" : ", drawn every frame"));
    state.counters["triangles"] = platform->LastRender().triangles;
}
BENCHMARK(BM_UiScreenDrawn)
    ->ArgNames({"software", "kept", "sparse"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
