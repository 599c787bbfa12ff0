#include "Content/RegisterContent.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneManager.h"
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
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/World.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Ui/MainMenu/DailyTaskPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/SeasonPassState.h"
#include "Source/Ui/Shop/IAPShopState.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

namespace {

/// The game's main menu run headless on a new game in a data folder of its own, its shop's store prices in.
class MenuWithShop {
public:
    MenuWithShop()
        : driver((Prepare(), Engine::SceneManager::GetStartupScene())), platform(Engine::Platform::Create({})),
          ui(platform.get()) {
        driver.Loop().AddSystem(*platform);
        driver.Loop().AddSystem(ui);
        Ovreline::Core::GameInstance::OnGameLoad();
        for (int frame = 0; frame < 6000 && !root; ++frame) {
            driver.StepFrames(1);
            if (const auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld()) {
                if (auto mode = world->GetGameMode().Cast<Source::System::MainMenuGameMode>()) {
                    root = mode->MainMenuManager();
                }
            }
        }
        driver.StepFrames(5);
        shop = root ? root->shopState.Cast<Source::Ui::Shop::IAPShopState>()
                    : Engine::Ref<Source::Ui::Shop::IAPShopState>();
    }
    ~MenuWithShop() {
        Ovreline::Core::GameInstance::EndGame();
        driver.Loop().RemoveSystem(ui);
        driver.Loop().RemoveSystem(*platform);
        Engine::DataFolder::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

private:
    std::filesystem::path folder; // first: the driver's construction fills it

public:
    Engine::HeadlessDriver driver;
    std::unique_ptr<Engine::Platform> platform;
    Engine::UiSystem ui;
    Engine::Ref<Source::Ui::MainMenu::MainMenuManager> root;
    Engine::Ref<Source::Ui::Shop::IAPShopState> shop;

private:
    void Prepare() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyvora-shop-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Engine::DataFolder::Set(folder);
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        Content::RegisterContent();
    }
};

} // namespace

// Entering the game's shop: the switch and every segment's tiles refreshed, then the frame that lays it out.
static void BM_UiShopEntered(benchmark::State& state) {
    MenuWithShop menu;
    if (!menu.shop) {
        state.SkipWithError("no shop");
        return;
    }
    for (auto _ : state) {
        menu.root->Shop();
        menu.driver.StepFrames(1);
        state.PauseTiming();
        menu.root->ToPreviousState();
        menu.driver.StepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UiShopEntered)->Unit(benchmark::kMillisecond);

// A frame of the game's shop while its content scrolls, from top to end and back.
static void BM_UiShopScrollingFrame(benchmark::State& state) {
    MenuWithShop menu;
    if (!menu.shop) {
        state.SkipWithError("no shop");
        return;
    }
    menu.root->Shop();
    menu.driver.StepFrames(30);
    auto scroll = menu.shop->rectScroller->scrollRect;
    int frame = 0;
    for (auto _ : state) {
        const int step = frame++ % 120;
        scroll->SetVerticalNormalizedPosition(static_cast<float>(step < 60 ? 60 - step : step - 60) / 60.0f);
        menu.driver.StepFrames(1);
    }
}
BENCHMARK(BM_UiShopScrollingFrame)->Unit(benchmark::kMillisecond);

// One headless frame of the main menu (game logic and UI, no drawing) on the season-pass screen with its ten level
// rows built, the daily-task modal open over it, a week into the first season.
static void BM_UiMainMenuFrameWithSeasonPassAndDailyTasks(benchmark::State& state) {
    Engine::Clock::StartRunAt(*Engine::Clock::ParseLocal("2026-01-12T09:00"));
    {
        MenuWithShop menu;
        if (!menu.root) {
            state.SkipWithError("no main menu");
            Engine::Clock::ResetForTests();
            return;
        }
        menu.root->SeasonPass();
        menu.driver.StepFrames(60);
        menu.root->ShowModal<Source::Ui::MainMenu::DailyTaskPanel>();
        menu.driver.StepFrames(60);
        const auto season = menu.root->seasonPassState.Cast<Source::Ui::MainMenu::SeasonPassState>();
        const auto tasks = menu.root->GetModal<Source::Ui::MainMenu::DailyTaskPanel>();
        for (auto _ : state) {
            menu.driver.StepFrames(1);
        }
        state.counters["season_rows"] = season ? static_cast<double>(season->Segments().size()) : 0;
        state.counters["season_shown"] = season && season->GetSceneObject().IsActiveInHierarchy() ? 1 : 0;
        state.counters["task_rows"] = tasks ? static_cast<double>(tasks->TaskEntries().size()) : 0;
        state.counters["tasks_open"] = tasks && tasks->IsOpen() ? 1 : 0;
    }
    Engine::Clock::ResetForTests();
}
BENCHMARK(BM_UiMainMenuFrameWithSeasonPassAndDailyTasks)->Unit(benchmark::kMicrosecond);
