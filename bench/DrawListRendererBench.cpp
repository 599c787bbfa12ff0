/*
 * Times how the renderer turns a draw list into triangles, with no real drawing behind it. The
 * list is filled once from the registered sprites, then the same list is rendered in every
 * iteration into a device that only counts what it receives. Building the list therefore stays
 * outside the measured time.
 */
#include "Content/Sprites/Sprites.h"
#include "Engine/Render/DrawListRenderer.h"

#include <benchmark/benchmark.h>

namespace {

/// Takes the meshes and drops them: what is measured is turning shapes into triangles.
struct CountingDevice : Engine::RenderDevice {
    std::size_t triangles = 0;
    Engine::Vec2 OutputSize() const override { return {2560, 1440}; }
    float PixelScale() const override { return 2; }
    void BeginFrame(Engine::Color) override {}
    // Three indices make one triangle, so a mesh of 6 indices counts as 2.
    void DrawMesh(const Engine::Mesh& mesh, Engine::TextureId) override { triangles += mesh.indices.size() / 3; }
    Engine::TextureId LoadImage(const std::string&) override { return {}; }
    Engine::Vec2 TextureSize(Engine::TextureId) const override { return {}; }
    Engine::TextImage Text(Engine::FontFace, int, std::string_view) override { return {}; }
    Engine::Vec2 MeasureText(Engine::FontFace, int, std::string_view) override { return {}; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    void EndFrame() override {}
};

} // namespace

// A flight frame's world: every drawing of the look, a few times over, as the software renderer's
// doubled frame sees it.
static void BM_DrawListRendererTessellatesTheLook(benchmark::State& state) {
    Engine::VectorSpriteRegistry sprites;
    Content::Sprites::LoadInto(sprites);
    Engine::DrawList list;
    list.Camera().orthographicSize = 30;
    int copies = static_cast<int>(state.range(0));
    for (int i = 0; i < copies; ++i) {
        // Spreads the copies evenly from -50, leaving out the right end: 4 copies stand at -50,
        // -25, 0 and 25.
        float x = -50.0f + 100.0f * static_cast<float>(i) / static_cast<float>(copies);
        for (const std::string& name : sprites.Names()) {
            list.Sprite({Engine::DrawSpace::World, 0, 0, Engine::Affine2::TRS({x, 10}, 5, {0.8f, 0.8f})},
                        sprites.Find(name));
        }
    }
    CountingDevice device;
    // One renderer serves all iterations, so whatever it keeps between frames is reused.
    Engine::DrawListRenderer renderer;
    for (auto _ : state) {
        renderer.Render(list, device);
    }
    state.counters["sprites"] = static_cast<double>(list.Commands().size());
    // Taken from the last frame, since the device's own count adds up over all iterations.
    state.counters["triangles"] = renderer.LastFrame().triangles;
}

BENCHMARK(BM_DrawListRendererTessellatesTheLook)->Arg(4)->Unit(benchmark::kMicrosecond);
