#include "Content/Templates/CloudTemplates.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/VectorSpriteRegistry.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

// The drawing of a full flight frame, offscreen and (under a display) in a window, on the accelerated and the
// software renderer, with the kept layers and tessellations and without them. Each iteration moves the camera,
// the parallax, the particles and the needles, builds the frame's draw list and draws it to the end.

namespace {

using namespace Engine;

constexpr float TileWidth = 12;
constexpr int Tiles = 60;
constexpr int Particles = 600;
constexpr int Dials = 12;

std::shared_ptr<VectorSprite> Shapes(const char* name, std::vector<VectorShape> shapes) {
    return std::make_shared<VectorSprite>(name, std::move(shapes));
}

VectorShape Fill(std::vector<PathPoint> outline, Paint paint) {
    return {FillShape{std::move(outline), paint}};
}

VectorShape Ellipse(Vec2 center, Vec2 radii, Color color) {
    return {EllipseShape{center, radii, Paint::Solid(color)}};
}

// Rolling hills across one tile of `width` x `height`, its edges at the same height so tiles repeat.
std::shared_ptr<VectorSprite> Hills(const char* name, float width, float height, Color top, Color bottom, int bumps) {
    std::vector<PathPoint> outline{{{0, 0}}, {{width, 0}}};
    for (int i = 32; i >= 0; --i) {
        float x = width * static_cast<float>(i) / 32;
        float y = height * (0.7f + 0.3f * std::sin(x / width * 6.2831853f * static_cast<float>(bumps)));
        outline.push_back({{x, y}});
    }
    return Shapes(name, {Fill(std::move(outline), Paint::Linear({0, height}, top, {0, 0}, bottom))});
}

struct FlightScene {
    std::shared_ptr<VectorSprite> farHills =
        Hills("Far", 640, 260, Color::FromRgb(0xA9C4DA), Color::FromRgb(0xC7DCEB), 2);
    std::shared_ptr<VectorSprite> nearHills =
        Hills("Near", 640, 200, Color::FromRgb(0x6E9B57), Color::FromRgb(0x8DB36B), 3);
    std::vector<std::shared_ptr<VectorSprite>> ground;
    std::shared_ptr<VectorSprite> cloud;
    std::shared_ptr<VectorSprite> aircraft;
    // The weather as the game draws it: an overcast sky's cloud bank (the game's own) and a screen of rain or snow
    // repeats.
    std::shared_ptr<const VectorSprite> cloudBank;
    std::shared_ptr<VectorSprite> rain;
    std::shared_ptr<VectorSprite> snow;
    std::shared_ptr<CachedLayer> sky = std::make_shared<CachedLayer>(Rect{{0, 0}, {1280, 720}});
    std::vector<std::shared_ptr<CachedLayer>> faces;
    std::vector<Vec2> particleSeeds;

    FlightScene() {
        DrawList& skyContent = sky->Edit();
        skyContent.FillRect({}, {{0, 0}, {1280, 720}},
                            Paint::Linear({0, 720}, Color::FromRgb(0x7EC8F0), {0, 200}, Color::FromRgb(0xDDF3FF)));
        // Three kinds of tile, each meeting its neighbours at the same height.
        for (int kind = 0; kind < 3; ++kind) {
            std::vector<PathPoint> top;
            std::vector<PathPoint> grass;
            for (int i = 0; i <= 12; ++i) {
                float x = TileWidth * static_cast<float>(i) / 12;
                float rise = std::sin(x / TileWidth * 3.1415927f);
                float y = 4 + rise * (1.5f * static_cast<float>(kind) - 1) +
                          0.4f * rise * std::sin(x * (0.8f + 0.3f * static_cast<float>(kind)));
                top.push_back({{x, y}});
                grass.insert(grass.begin(), {{x, y - 1.2f}});
            }
            std::vector<PathPoint> soil{{{TileWidth, -30}}, {{0, -30}}};
            grass.insert(grass.begin(), top.begin(), top.end());
            top.insert(top.end(), soil.begin(), soil.end());
            ground.push_back(Shapes("Ground", {Fill(top, Paint::Solid(Color::FromRgb(0x8B6B3E))),
                                               Fill(grass, Paint::Solid(Color::FromRgb(0x4F8F3A)))}));
        }
        cloud = Shapes("Cloud", {Ellipse({0, 0}, {4, 1.6f}, Color::White().WithAlpha(0.9f)),
                                 Ellipse({-2, 0.8f}, {2.2f, 1.8f}, Color::White().WithAlpha(0.9f)),
                                 Ellipse({1.5f, 1.1f}, {2.6f, 2.1f}, Color::White().WithAlpha(0.9f))});
        aircraft = Shapes(
            "Aircraft",
            {Fill(Path::Rectangle({{-6, -0.8f}, {6, 0.8f}}, 0.8f), Paint::Solid(Color::FromRgb(0xF4F6F8))),
             Fill({{{-6, 0.4f}}, {{-7, 3}}, {{-5, 3}}, {{-3.5f, 0.4f}}}, Paint::Solid(Color::FromRgb(0x2E7DF6))),
             Fill({{{-1, 0}}, {{2, 0}}, {{-2, -2.5f}}, {{-3, -2.5f}}}, Paint::Solid(Color::FromRgb(0x9AA3AE))),
             Fill(Path::Rectangle({{-4, 0.05f}, {4.5f, 0.35f}}, 0.15f), Paint::Solid(Color::FromRgb(0x1B2430)))});
        if (!VectorSpriteRegistry::Shared().Find("CloudBank")) {
            Content::Templates::RegisterCloudTemplates();
        }
        cloudBank = VectorSpriteRegistry::Shared().Find("CloudBank");
        rain = Strokes("Rain", 24, 16, {-0.35f, -1.7f}, 0.12f, Color::FromRgb(0xDCE8F4, 0.7f));
        snow = Strokes("Snow", 16, 12, {0.12f, -0.18f}, 0.28f, Color::White().WithAlpha(0.9f));
        BuildCockpit();
        for (int i = 0; i < Particles; ++i) {
            particleSeeds.push_back({static_cast<float>(i % 40), static_cast<float>(i / 40)});
        }
    }

    // The dial faces and slider tracks, each kept on its own: what stays while the needles move. The panel
    // itself is one opaque fill, cheaper drawn than copied.
    void BuildCockpit() {
        for (int i = 0; i < Dials; ++i) {
            auto face = std::make_shared<CachedLayer>(Rect{{-46, -46}, {46, 46}});
            DrawList& content = face->Edit();
            content.FillCircle({}, {0, 0}, 44, Paint::Solid(Color::FromRgb(0x2A313B)));
            content.FillCircle({}, {0, 0}, 40, Paint::Solid(Color::FromRgb(0x10141A)));
            for (int t = 0; t < 12; ++t) {
                float a = static_cast<float>(t) * 0.5235988f;
                Vec2 dir{std::cos(a), std::sin(a)};
                content.Line({}, dir * 32, dir * 38, 2, Color::White());
            }
            content.Text({DrawSpace::Screen, 0, 1, Affine2::Translation({0, -22})},
                         {i % 2 == 0 ? "KT" : "FT", FontFace::Sans, 12, Color::White().WithAlpha(0.7f)});
            faces.push_back(std::move(face));
        }
    }

    // Short strokes scattered over a square repeat `tile` wide.
    static std::shared_ptr<VectorSprite> Strokes(const char* name, float tile, int count, Vec2 stroke, float width,
                                                 Color color) {
        std::vector<VectorShape> shapes;
        for (int i = 0; i < count; ++i) {
            Vec2 at{std::fmod(static_cast<float>(i) * 0.618034f + 0.13f, 1.0f) * tile,
                    std::fmod(static_cast<float>(i) * 0.754877f + 0.37f, 1.0f) * tile};
            shapes.push_back({StrokeShape{{{at}, {at + stroke}}, width, Paint::Solid(color), false}});
        }
        // Unseen dots at two corners make the repeat the whole square.
        shapes.push_back(Ellipse({0, 0}, {0.001f, 0.001f}, color.WithAlpha(0)));
        shapes.push_back(Ellipse({tile, tile}, {0.001f, 0.001f}, color.WithAlpha(0)));
        return Shapes(name, std::move(shapes));
    }

    static constexpr int WeatherLayer = 3;

    // The layer covers the view with one repeat to spare, one strip of repeats, as the game's weather layers.
    static void Precipitation(DrawList& list, const std::shared_ptr<VectorSprite>& strokes, float tile, float t,
                              float fall) {
        const CameraView& view = list.Camera();
        const Vec2 half = view.screenSize * (0.5f / view.PixelsPerUnit());
        const Vec2 start = view.position - half;
        list.Add({DrawSpace::World, WeatherLayer, 0, Affine2::Translation(start)},
                 TiledShape{SpriteShape{strokes}, Rect{{0, 0}, 2 * half + Vec2{tile, tile}}, Vec2{0, t * fall}});
    }

    static Vec2 DialCenter(int i) {
        return {70 + static_cast<float>(i % 6) * 100 + (i >= 6 ? 50.0f : 0.0f), i < 6 ? 160.0f : 60.0f};
    }

    enum class Weather { ClearCalm, Thunderstorm, Blizzard };
    Weather weather = Weather::ClearCalm;

    void Frame(DrawList& list, int frame, bool cached) {
        float t = static_cast<float>(frame) / 60.0f;
        float cameraX = std::fmod(t * 40, TileWidth * Tiles - 160) + 80;
        list.Camera().position = {cameraX, 7};
        list.Camera().orthographicSize = 22;
        list.SetClearColor(Color::FromRgb(0xDDF3FF));
        // The sky and the parallax stay put on the screen, behind the world: placed in the world where the
        // screen's pixels fall.
        const CameraView& view = list.Camera();
        float unitsPerPixel = 1 / view.PixelsPerUnit();
        Affine2 screenToWorld = Affine2::Translation(view.position - view.screenSize * (0.5f * unitsPerPixel)) *
                                Affine2::Scale({unitsPerPixel, unitsPerPixel});
        if (cached) {
            list.Layer({DrawSpace::World, -10, 0, screenToWorld}, sky);
        } else {
            for (const DrawCommand& command : sky->Content().Commands()) {
                list.Add({DrawSpace::World, -10, 0, screenToWorld * command.at.transform}, command.shape);
            }
        }
        // The parallax: two strips of hills scrolled by the flight.
        list.Add({DrawSpace::World, -9, 0, screenToWorld},
                 TiledShape{SpriteShape{farHills}, Rect{{0, 260}, {1280, 520}}, Vec2{cameraX / 400.0f, 0}});
        list.Add({DrawSpace::World, -8, 0, screenToWorld},
                 TiledShape{SpriteShape{nearHills}, Rect{{0, 260}, {1280, 460}}, Vec2{cameraX / 150.0f, 0}});
        // The terrain strip and the sea below it.
        for (int i = 0; i < Tiles; ++i) {
            list.Sprite({DrawSpace::World, 0, 0, Affine2::Translation({static_cast<float>(i) * TileWidth, 0})},
                        ground[static_cast<size_t>(i % 3)]);
        }
        list.FillRect({DrawSpace::World, 0, 1}, {{-50, -30}, {TileWidth * Tiles + 50, 1}},
                      Paint::Linear({0, 1}, Color::FromRgb(0x3C8AD0), {0, -30}, Color::FromRgb(0x1F6FB2)));
        for (int i = 0; i < 20; ++i) {
            float x = static_cast<float>(i) * 37.0f + std::fmod(t * 3, 37.0f);
            list.Sprite({DrawSpace::World, 1, i, Affine2::Translation({x, 19 + static_cast<float>(i % 4) * 2.5f})},
                        cloud);
        }
        if (weather != Weather::ClearCalm) {
            // At the game's clouds' opacity.
            list.Add({DrawSpace::World, 1, 30, Affine2::Translation({cameraX + 30 - std::fmod(t * 40, 220.0f), 30})},
                     SpriteShape{cloudBank, Color::White().WithAlpha(0.9f)});
            if (weather == Weather::Thunderstorm) {
                Precipitation(list, rain, 24, t, 0.3f);
            } else {
                Precipitation(list, snow, 16, t, 0.2f);
            }
        }
        // The aircraft, its trail and its particles.
        Vec2 plane{cameraX, 18 + std::sin(t) * 2};
        list.Sprite({DrawSpace::World, 2, 10, Affine2::TRS(plane, std::sin(t * 0.7f) * 4, {1, 1})}, aircraft);
        TrailShape trail;
        for (int i = 0; i < 48; ++i) {
            float f = static_cast<float>(i) / 47;
            trail.points.push_back({plane - Vec2{7 + f * 30, std::sin(t - f) * 1.5f}, 0.6f * (1 - f),
                                    Color::White().WithAlpha(0.6f * (1 - f))});
        }
        list.Add({DrawSpace::World, 2, 5}, std::move(trail));
        for (const Vec2& seed : particleSeeds) {
            float life = std::fmod(t * 0.8f + seed.x * 0.025f + seed.y * 0.07f, 1.0f);
            Vec2 at = plane + Vec2{-7 - life * 14 - seed.y * 0.3f, std::sin(seed.x * 1.7f + t) * 2 * life};
            list.FillCircle({DrawSpace::World, 2, 4}, at, 0.12f + 0.2f * life,
                            Paint::Solid(Color::FromRgb(0xC9CED6, 0.7f * (1 - life))));
        }
        // The cockpit: the panel, kept faces, live needles, digits and slider knobs.
        list.FillRect({DrawSpace::Screen, 10}, {{0, 0}, {1280, 220}}, Paint::Solid(Color::FromRgb(0x1A1F26)), 24);
        for (int i = 0; i < Dials; ++i) {
            DrawPlacement at{DrawSpace::Screen, 10, 1, Affine2::Translation(DialCenter(i))};
            if (cached) {
                list.Layer(at, faces[static_cast<size_t>(i)]);
            } else {
                for (const DrawCommand& command : faces[static_cast<size_t>(i)]->Content().Commands()) {
                    list.Add({DrawSpace::Screen, 10, 1, at.transform * command.at.transform}, command.shape);
                }
            }
        }
        for (int s = 0; s < 3; ++s) {
            float x = 1120 + static_cast<float>(s) * 50;
            list.FillRect({DrawSpace::Screen, 10, 2}, {{x - 6, 30}, {x + 6, 190}},
                          Paint::Solid(Color::FromRgb(0x3A424D)), 6);
        }
        for (int i = 0; i < Dials; ++i) {
            Vec2 c = DialCenter(i);
            float a = t * (0.3f + 0.05f * static_cast<float>(i)) + static_cast<float>(i);
            Vec2 dir{std::cos(a), std::sin(a)};
            list.Add({DrawSpace::Screen, 11},
                     FillShape{{{c - Vec2{dir.y, -dir.x} * 3}, {c + dir * 34}, {c + Vec2{dir.y, -dir.x} * 3}},
                               Paint::Solid(Color::FromRgb(0xFF8A1F))});
            list.FillCircle({DrawSpace::Screen, 11}, c, 5, Paint::Solid(Color::FromRgb(0xFF8A1F)));
        }
        list.Text({DrawSpace::Screen, 11, 0, Affine2::Translation({870, 160})},
                  {fmt::format("{:05d} FT", 12000 + (frame / 6) % 100), FontFace::SansMono, 26, Color::White()});
        list.Text({DrawSpace::Screen, 11, 0, Affine2::Translation({870, 60})},
                  {fmt::format("{:03d} KT", 140 + (frame / 10) % 20), FontFace::SansMono, 26, Color::White()});
        for (int s = 0; s < 3; ++s) {
            float x = 1120 + static_cast<float>(s) * 50;
            float y = 50 + 120 * (0.5f + 0.5f * std::sin(t + static_cast<float>(s)));
            list.FillRect({DrawSpace::Screen, 11}, {{x - 20, y - 12}, {x + 20, y + 12}},
                          Paint::Solid(Color::FromRgb(0xE8ECF1)), 8);
        }
    }
};

// The ground view's inset as the scene renderer adds it: a second camera's view of the world under the aircraft
// (x of the main camera, 3 m up, the cockpit's 6 m lens) drawn anew into its kept picture each frame and shown at
// the top right under the UI, in the landscape cockpit's picture between its panel's edges and under its caption
// (348 x 160 of 1920 x 1080). It takes every world command but the weather's, which the lens leaves out: more than
// the renderer, which also leaves out what the lens does not see.
void GroundViewInset(DrawList& list, const std::shared_ptr<CachedLayer>& inset) {
    const Vec2 pixels = Vec2{348, 160} * (list.Camera().screenSize.x / 1920);
    const CameraView view{{list.Camera().position.x, 3}, 6, pixels};
    const Rect seen = view.WorldRect();
    inset->SetBounds(seen);
    DrawList& content = inset->Edit();
    content.Clear();
    content.FillRect({}, seen, Paint::Solid(Color::FromRgb(0x7EC8F0)));
    // Kept layers left out: no world renderer of the game keeps one, and a layer shown at two scales in a frame is
    // drawn anew for each (this scene's sky would be, twice a frame).
    for (const DrawCommand& command : list.Commands()) {
        if (command.at.space == DrawSpace::World && command.at.layer != FlightScene::WeatherLayer &&
            !std::holds_alternative<LayerShape>(command.shape)) {
            content.Add(command.at, command.shape);
        }
    }
    const Vec2 corner = list.Camera().screenSize - pixels - Vec2{32, 32};
    const float ppu = view.PixelsPerUnit();
    list.Add({DrawSpace::Screen, std::numeric_limits<int>::min(), 0,
              Affine2::Translation(corner) * Affine2::Scale({ppu, ppu}) * Affine2::Translation(-seen.min)},
             LayerShape{inset});
}

void FlightFrame(benchmark::State& state, PlatformKind kind, bool software, bool cached,
                 FlightScene::Weather weather = FlightScene::Weather::ClearCalm, bool groundView = false) {
    PlatformOptions options;
    options.kind = kind;
    options.audio = false;
    options.vsync = false;
    options.softwareDrawing = software;
    std::unique_ptr<Platform> platform;
    try {
        platform = Platform::Create(options);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    platform->SetRenderCaching(cached);
    FlightScene scene;
    scene.weather = weather;
    int frame = 0;
    const auto inset = std::make_shared<CachedLayer>(Rect{});
    for (auto _ : state) {
        platform->PollInput();
        scene.Frame(platform->Frame(), frame++, cached);
        if (groundView) {
            GroundViewInset(platform->Frame(), inset);
        }
        platform->Render();
        platform->FinishDrawing();
    }
    if (const char* folder = std::getenv("SKYVORA_BENCH_SHOTS")) {
        // One more frame, the same each run, as a picture: to compare what two builds draw.
        platform->PollInput();
        scene.Frame(platform->Frame(), 90, cached);
        platform->RequestScreenshot(std::filesystem::path(folder) / fmt::format("flight-{}-{}.png",
                                                                                software ? "software" : "accelerated",
                                                                                cached ? "kept" : "anew"));
        platform->Render();
    }
    state.SetLabel(platform->RendererName() + (cached ? ", kept layers" : ", everything drawn anew"));
    state.counters["triangles"] = platform->LastRender().triangles;
    state.counters["batches"] = platform->LastRender().batches;
    state.counters["bands"] = platform->LastRender().hiddenBands;
    state.counters["culled"] = platform->LastRender().spritesCulled;
    state.counters["layers"] = platform->LastRender().layersDrawn;
    state.counters["overdraw"] = platform->LastRender().Overdraw();
    state.counters["blended"] = platform->LastRender().Blended();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// SKYVORA_BENCH_SHOTS=FOLDER saves each case's last frame there.
// SKYVORA_BENCH_FRAMES=N draws exactly N frames per case: two counts' difference under an instruction counter
// (valgrind) gives a frame's cost free of the machine's load.
void CountFrames(benchmark::internal::Benchmark* bench) {
    const char* frames = std::getenv("SKYVORA_BENCH_FRAMES");
    if (int count = frames != nullptr ? std::atoi(frames) : 0; count > 0) {
        bench->Iterations(count);
    }
}

bool HasDisplay() {
    return Platform::DrawingKindForThisMachine() == PlatformKind::Window;
}

} // namespace

static void BM_FlightFrameOffscreen(benchmark::State& state) {
    FlightFrame(state, PlatformKind::Offscreen, state.range(0) == 1, state.range(1) == 1,
                static_cast<FlightScene::Weather>(state.range(2)));
}
// Arguments: software (1) or accelerated (0), kept layers (1) or not (0), weather (0 clear and calm, 1 a
// thunderstorm's clouds and rain, 2 a blizzard's clouds and snow).
BENCHMARK(BM_FlightFrameOffscreen)
    ->Apply(CountFrames)
    ->ArgNames({"software", "kept", "weather"})
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 1})
    ->Args({0, 1, 2})
    ->Args({1, 1, 1})
    ->Args({1, 1, 2})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime() // the CPU time of the driver's rasteriser threads too
    ->UseRealTime();

// The same with the ground view's inset shown (software or accelerated, kept layers): what its pass adds.
static void BM_FlightFrameOffscreenGroundView(benchmark::State& state) {
    FlightFrame(state, PlatformKind::Offscreen, state.range(0) == 1, true, FlightScene::Weather::ClearCalm, true);
}
BENCHMARK(BM_FlightFrameOffscreenGroundView)
    ->Apply(CountFrames)
    ->ArgNames({"software"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

static void BM_FlightFrameWindow(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    FlightFrame(state, PlatformKind::Window, state.range(0) == 1, state.range(1) == 1, FlightScene::Weather::ClearCalm,
                state.range(2) == 1);
}
BENCHMARK(BM_FlightFrameWindow)
    ->ArgNames({"software", "kept", "ground"})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
