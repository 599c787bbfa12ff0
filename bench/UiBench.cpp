#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiSystem.h"

#include <benchmark/benchmark.h>

namespace {

/// A shop-like screen: a scroll view of `rows` product rows (panel, icon, two labels, a button) and a grid of
/// icons, under a header.
void BuildShop(Engine::SceneObject& root, int rows) {
    using namespace Engine;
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
}

} // namespace

// One frame of the UI's own work on a busy screen: lay every canvas out and route the (empty) input, then
// add the drawing of every canvas to a draw list.
static void BM_UiFrameOfAShopScreen(benchmark::State& state) {
    Engine::HeadlessDriver driver;
    Engine::UiSystem ui;
    auto canvas = Engine::UiFactory::CreateCanvas("Shop");
    BuildShop(canvas->GetSceneObject(), static_cast<int>(state.range(0)));
    Engine::DrawList list;
    for (auto _ : state) {
        ui.PollInput();
        list.Clear();
        ui.Draw(list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_UiFrameOfAShopScreen)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);
