#include "Engine/Render/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Engine {

namespace {

// Curves are cut so that no piece strays more than this from the true outline.
constexpr float TolerancePixels = 0.2f;
constexpr int MaxTextPixels = 512;

float UniformScale(const Affine2& map) {
    return std::sqrt(std::fabs(map.Determinant()));
}

float Tolerance(const Affine2& toDevice) {
    float scale = toDevice.MaxScale();
    return scale > 0 ? TolerancePixels / scale : 1.0f;
}

} // namespace

void DrawListRenderer::Render(const DrawList& list, RenderDevice& target) {
    device = &target;
    stats = {};
    batch.Clear();
    batchTexture = {};
    device->BeginFrame(list.ClearColor());

    Vec2 size = device->OutputSize();
    float scale = device->PixelScale();
    Affine2 screenToDevice = ScreenToDevice(size, scale);
    CameraView camera = list.Camera();
    camera.screenSize = size / scale;
    Affine2 worldToDevice = screenToDevice * camera.WorldToScreenMap();

    const auto& commands = list.Commands();
    sorted.resize(commands.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i] = i;
    }
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t x, size_t y) {
        const DrawPlacement& a = commands[x].at;
        const DrawPlacement& b = commands[y].at;
        return std::tuple(a.space, a.layer, a.order) < std::tuple(b.space, b.layer, b.order);
    });
    for (size_t index : sorted) {
        const DrawCommand& command = commands[index];
        bool world = command.at.space == DrawSpace::World;
        Color tint = world && command.at.lit ? list.WorldTint() : Color::White();
        Draw(command.shape, (world ? worldToDevice : screenToDevice) * command.at.transform, tint);
        ++stats.commands;
    }
    Flush();
    device = nullptr;
}

void DrawListRenderer::Draw(const DrawShape& shape, const Affine2& toDevice, Color tint) {
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, FillShape> || std::is_same_v<T, EllipseShape> ||
                          std::is_same_v<T, StrokeShape>) {
                UseTexture({});
                DrawGeometry(s, toDevice, s.paint.Tinted(tint));
            } else if constexpr (std::is_same_v<T, TrailShape>) {
                DrawTrail(s, toDevice, tint);
            } else if constexpr (std::is_same_v<T, GlowShape>) {
                DrawGlow(s, toDevice, tint);
            } else if constexpr (std::is_same_v<T, SpriteShape>) {
                DrawSprite(s, toDevice, tint);
            } else if constexpr (std::is_same_v<T, ImageShape>) {
                DrawImage(s, toDevice, tint);
            } else {
                DrawText(s, toDevice, tint);
            }
        },
        shape);
}

void DrawListRenderer::MapToDevice(const Affine2& toDevice) {
    onDevice.clear();
    for (Vec2 p : local) {
        onDevice.push_back(toDevice.Apply(p));
    }
}

void DrawListRenderer::DrawGeometry(const FillShape& shape, const Affine2& toDevice, const Paint& paint) {
    local.clear();
    Path::Flatten(shape.outline, true, Tolerance(toDevice), local);
    MapToDevice(toDevice);
    tessellator.FillPolygon(onDevice, paint.Transformed(toDevice));
}

void DrawListRenderer::DrawGeometry(const EllipseShape& shape, const Affine2& toDevice, const Paint& paint) {
    local.clear();
    Path::Ellipse(shape.center, shape.radii, Tolerance(toDevice), local);
    MapToDevice(toDevice);
    tessellator.FillPolygon(onDevice, paint.Transformed(toDevice));
}

void DrawListRenderer::DrawGeometry(const StrokeShape& shape, const Affine2& toDevice, const Paint& paint) {
    local.clear();
    Path::Flatten(shape.points, shape.closed, Tolerance(toDevice), local);
    MapToDevice(toDevice);
    tessellator.Stroke(onDevice, shape.width * UniformScale(toDevice), paint.Transformed(toDevice), shape.closed);
}

void DrawListRenderer::DrawTrail(const TrailShape& shape, const Affine2& toDevice, Color tint) {
    UseTexture({});
    float scale = UniformScale(toDevice);
    std::vector<StrokePoint> points;
    points.reserve(shape.points.size());
    for (const StrokePoint& p : shape.points) {
        points.push_back({toDevice.Apply(p.position), p.width * scale, p.color * tint});
    }
    tessellator.Stroke(points, false);
}

void DrawListRenderer::DrawGlow(const GlowShape& shape, const Affine2& toDevice, Color tint) {
    UseTexture({});
    local.clear();
    Path::Ellipse(shape.center, shape.radii, Tolerance(toDevice), local);
    MapToDevice(toDevice);
    Color color = shape.color * tint;
    tessellator.FillFan(toDevice.Apply(shape.center), onDevice, color, color.WithAlpha(0));
}

void DrawListRenderer::DrawSprite(const SpriteShape& shape, const Affine2& toDevice, Color tint) {
    if (!shape.sprite) {
        return;
    }
    UseTexture({});
    Color spriteTint = shape.tint * tint;
    for (const VectorShape& part : shape.sprite->Shapes()) {
        Color partTint = spriteTint;
        if (!part.slot.empty()) {
            for (const auto& [slot, color] : shape.slotColors) {
                if (slot == part.slot) {
                    partTint = partTint * color;
                    break;
                }
            }
        }
        std::visit([&](const auto& geometry) { DrawGeometry(geometry, toDevice, geometry.paint.Tinted(partTint)); },
                   part.geometry);
    }
}

void DrawListRenderer::DrawImage(const ImageShape& shape, const Affine2& toDevice, Color tint) {
    TextureId texture = device->LoadImage(shape.path);
    if (texture) {
        TexturedRect(shape.rect, shape.uv, texture, toDevice, shape.tint * tint);
    }
}

void DrawListRenderer::DrawText(const TextShape& shape, const Affine2& toDevice, Color tint) {
    float emPixels = shape.size * UniformScale(toDevice);
    if (!(emPixels >= 0.5f)) {
        return; // too small to read, or a degenerate map
    }
    int rendered = std::clamp(static_cast<int>(std::lround(emPixels)), 1, MaxTextPixels);
    TextImage image = device->Text(shape.face, rendered, shape.text);
    if (!image.texture) {
        return;
    }
    // The image's pixels back in the shape's own units.
    Vec2 box = image.size * (shape.size / static_cast<float>(rendered));
    Vec2 origin = -Vec2::Scale(box, shape.pivot);
    TexturedRect({origin, origin + box}, {{0, 0}, {1, 1}}, image.texture, toDevice, shape.color * tint);
}

void DrawListRenderer::TexturedRect(const Rect& rect, const Rect& uv, TextureId texture, const Affine2& toDevice,
                                    Color tint) {
    UseTexture(texture);
    // Rows of an image run downwards; the rectangle's y runs up.
    tessellator.TexturedQuad(
        {toDevice.Apply(rect.min), toDevice.Apply({rect.max.x, rect.min.y}), toDevice.Apply(rect.max),
         toDevice.Apply({rect.min.x, rect.max.y})},
        {Vec2{uv.min.x, uv.max.y}, Vec2{uv.max.x, uv.max.y}, Vec2{uv.max.x, uv.min.y}, Vec2{uv.min.x, uv.min.y}}, tint);
}

void DrawListRenderer::UseTexture(TextureId texture) {
    if (!(texture == batchTexture)) {
        Flush();
        batchTexture = texture;
    }
}

void DrawListRenderer::Flush() {
    if (batch.Empty()) {
        return;
    }
    device->DrawMesh(batch, batchTexture);
    ++stats.batches;
    stats.triangles += static_cast<int>(batch.indices.size() / 3);
    batch.Clear();
}

} // namespace Engine
