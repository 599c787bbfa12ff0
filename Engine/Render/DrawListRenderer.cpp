#include "Engine/Render/DrawListRenderer.h"

#include "Engine/Render/Overdraw.h"
#include "Engine/Render/ShapeBounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

namespace Engine {

namespace {

// Curves are cut so that no piece strays more than this from the true outline.
constexpr float TolerancePixels = 0.2f;
constexpr int MaxTextPixels = 512;
constexpr int MaxLayerPixels = 4096;
constexpr long MaxTiles = 4096;
constexpr float MaxShadowBlurPixels = 96;
constexpr float MaxDotPixels = 12;
constexpr size_t PlainLayerCommands = 8;
// An opaque fill at least this large (device pixels of its box) is drawn without blending.
constexpr float BigFillPixels = 40000;
constexpr int DotTexturePixels = 31;
// How far back a mesh looks for one of its kind to join, past others it must not overlap.
constexpr size_t JoinLookBack = 8;
// What no frame has used for this long is let go.
constexpr std::uint64_t KeepUnusedFrames = 30;
// Pictures of one layer at different sizes kept at once.
constexpr std::uint64_t LayerSizesKept = 4;

std::uint64_t Hash(const void* data, size_t size, std::uint64_t seed) {
    std::uint64_t h = seed;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h = (h ^ bytes[i]) * 1099511628211ull;
    }
    return h;
}

std::uint64_t Hash(float value, std::uint64_t seed) {
    return Hash(&value, sizeof value, seed);
}

std::uint64_t Hash(const std::string& text, std::uint64_t seed) {
    return Hash(text.data(), text.size(), seed);
}

std::uint64_t Hash(const void* pointer) {
    return Hash(&pointer, sizeof pointer, 14695981039346656037ull);
}

std::uint64_t Hash(float value) {
    return Hash(value, 14695981039346656037ull);
}

Rect Intersection(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

// Where a tile holds anything: the boxes around its visible shapes grown by `padding`, inside the tile, those that
// overlap joined (a pixel copied twice would be blended twice). The whole tile when that is most of it.
std::vector<Rect> TilePieces(const VectorSprite& sprite, float padding) {
    const Rect tile = sprite.Bounds();
    std::vector<Rect> pieces;
    for (const VectorShape& shape : sprite.Shapes()) {
        bool visible =
            std::visit([](const auto& geometry) { return geometry.paint.color.a > 0 || geometry.paint.endColor.a > 0; },
                       shape.geometry);
        Rect box = ShapeBounds(shape);
        if (!visible || box.min.x > box.max.x) {
            continue;
        }
        box = Intersection(tile, {box.min - Vec2{padding, padding}, box.max + Vec2{padding, padding}});
        if (box.max.x > box.min.x && box.max.y > box.min.y) {
            pieces.push_back(box);
        }
    }
    for (size_t i = 0; i < pieces.size();) {
        auto other = std::find_if(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, pieces.end(),
                                  [&](const Rect& box) { return box.Overlaps(pieces[i]); });
        if (other == pieces.end()) {
            ++i;
            continue;
        }
        pieces[i] = pieces[i].Encapsulated(other->min).Encapsulated(other->max);
        pieces.erase(other);
        i = 0; // the grown box may reach one before it
    }
    float area = 0;
    for (const Rect& box : pieces) {
        area += box.Size().x * box.Size().y;
    }
    if (area >= 0.5f * tile.Size().x * tile.Size().y) {
        return {tile};
    }
    return pieces;
}

float UniformScale(const Affine2& map) {
    return std::sqrt(std::fabs(map.Determinant()));
}

float Tolerance(const Affine2& toDevice) {
    float scale = toDevice.MaxScale();
    return scale > 0 ? TolerancePixels / scale : 1.0f;
}

bool Opaque(const Paint& paint) {
    return paint.color.a >= 1 && (!paint.gradient || paint.endColor.a >= 1);
}

bool AxisAligned(const Affine2& map) {
    return std::fabs(map.b) < 1e-6f && std::fabs(map.c) < 1e-6f && map.a != 0 && map.d != 0;
}

// Around the mesh's corners; empty at the origin for a mesh without any.
Rect VertexBounds(const Mesh& mesh) {
    if (mesh.vertices.empty()) {
        return {};
    }
    Rect box{mesh.vertices[0].position, mesh.vertices[0].position};
    for (const Vertex& v : mesh.vertices) {
        box = box.Encapsulated(v.position);
    }
    return box;
}

// Around what `shape` can touch, in its own units, for the shapes that tell cheaply; none for the others (text, and
// sprites, which are culled by their kept triangles).
std::optional<Rect> Reach(const DrawShape& shape) {
    auto around = [](const auto& points, auto position, float grow) -> std::optional<Rect> {
        if (points.empty()) {
            return std::nullopt;
        }
        Rect box{position(points.front()), position(points.front())};
        for (const auto& p : points) {
            box = box.Encapsulated(position(p));
        }
        return Rect{box.min - Vec2{grow, grow}, box.max + Vec2{grow, grow}};
    };
    auto pathPoint = [](const PathPoint& p) { return p.position; };
    if (const auto* fill = std::get_if<FillShape>(&shape)) {
        return around(fill->outline, pathPoint, 0);
    }
    if (const auto* stroke = std::get_if<StrokeShape>(&shape)) {
        return around(stroke->points, pathPoint, 2 * std::fabs(stroke->width)); // a mitre reaches past half
    }
    if (const auto* trail = std::get_if<TrailShape>(&shape)) {
        float widest = 0;
        for (const StrokePoint& p : trail->points) {
            widest = std::max(widest, std::fabs(p.width));
        }
        return around(
            trail->points, [](const StrokePoint& p) { return p.position; }, 2 * widest);
    }
    if (const auto* ellipse = std::get_if<EllipseShape>(&shape)) {
        return Rect::Around(ellipse->center, {std::fabs(ellipse->radii.x), std::fabs(ellipse->radii.y)});
    }
    if (const auto* glow = std::get_if<GlowShape>(&shape)) {
        return Rect::Around(glow->center, {std::fabs(glow->radii.x), std::fabs(glow->radii.y)});
    }
    if (const auto* image = std::get_if<ImageShape>(&shape)) {
        return image->rect;
    }
    if (const auto* tiled = std::get_if<TiledShape>(&shape)) {
        return tiled->area;
    }
    if (const auto* shadow = std::get_if<ShadowShape>(&shape)) {
        float blur = std::fabs(shadow->blur);
        return Rect{shadow->rect.min - Vec2{blur, blur}, shadow->rect.max + Vec2{blur, blur}};
    }
    if (const auto* layer = std::get_if<LayerShape>(&shape); layer != nullptr && layer->layer) {
        return layer->layer->Bounds();
    }
    return std::nullopt;
}

} // namespace

void DrawListRenderer::SetCaching(bool on) {
    caching = on;
}

void DrawListRenderer::Render(const DrawList& list, RenderDevice& target) {
    if (cachedFor != &target) {
        // Textures belong to the device that made them.
        layers.clear();
        pages.Forget();
        shadows.clear();
        cachedFor = &target;
    }
    device = &target;
    ++frame;
    stats = {};
    batch.Clear();
    pendingCount = 0;
    batchTexture = {};
    clip.reset();
    auto transforms = [&](Vec2 size) {
        float scale = device->PixelScale();
        CameraView camera = list.Camera();
        camera.screenSize = size / scale;
        Affine2 screen = ScreenToDevice(size, scale);
        return std::tuple(size, screen, screen * camera.WorldToScreenMap());
    };
    // A dim over the whole frame shades all that comes before it, the clear colour too.
    auto [nextSize, nextScreen, nextWorld] = transforms(device->NextOutputSize());
    dims.assign(list.Commands().size(), 0);
    float shade = 1;
    for (size_t i = 0; i < dims.size(); ++i) {
        dims[i] = DimOf(list.Commands()[i], nextWorld, nextScreen, list.WorldTint(), nextSize);
        shade *= 1 - dims[i];
    }
    Color clear = list.ClearColor();
    device->BeginFrame({clear.r * shade, clear.g * shade, clear.b * shade, clear.a});

    auto [size, screenToDevice, worldToDevice] = transforms(device->OutputSize());
    if (!(size == nextSize)) {
        dims.assign(dims.size(), 0); // not the size it said: drawn as they are, over a clear a shade too dark
    }
    stats.framePixels = static_cast<double>(size.x) * size.y;
    DrawCommands(list.Commands(), worldToDevice, screenToDevice, list.WorldTint(), Color::White(), true);
    Flush();
    DrawPending();
    hidden.clear();
    ForgetUnused(KeepUnusedFrames);
    device = nullptr;
}

void DrawListRenderer::DrawCommands(const std::vector<DrawCommand>& commands, const Affine2& worldToDevice,
                                    const Affine2& screenToDevice, Color worldTint, Color tint, bool frame) {
    std::vector<size_t> sorted(commands.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i] = i;
    }
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t x, size_t y) {
        const DrawPlacement& a = commands[x].at;
        const DrawPlacement& b = commands[y].at;
        return std::tuple(a.space, a.layer, a.order) < std::tuple(b.space, b.layer, b.order);
    });
    if (frame) {
        FindHiddenBands(commands, sorted, worldToDevice, screenToDevice, worldTint);
    }
    std::optional<Rect> outerClip = clip;
    size_t nextBand = 0;
    // Each command's shade: what the dims drawn after it darken it by.
    std::vector<float> shades(frame ? sorted.size() : 0, 1);
    for (size_t position = shades.size(); position-- > 1;) {
        shades[position - 1] = shades[position] * (1 - dims[sorted[position]]);
    }
    for (size_t position = 0; position < sorted.size(); ++position) {
        if (frame && nextBand < bandStarts.size() && bandStarts[nextBand].first == position) {
            // From here on, what these bands cover is drawn: they hide nothing that follows.
            Flush();
            while (nextBand < bandStarts.size() && bandStarts[nextBand].first == position) {
                ++nextBand;
            }
            hidden.clear();
            for (size_t b = nextBand; b < bandStarts.size(); ++b) {
                hidden.push_back(bandStarts[b].band);
            }
        }
        const DrawCommand& command = commands[sorted[position]];
        bool world = command.at.space == DrawSpace::World;
        const Affine2& spaceToDevice = world ? worldToDevice : screenToDevice;
        Color commandTint = world && command.at.lit ? worldTint * tint : tint;
        if (frame) {
            if (dims[sorted[position]] > 0) {
                ++stats.commands;
                continue;
            }
            commandTint = commandTint * Color{shades[position], shades[position], shades[position], 1};
        }
        clip = outerClip;
        if (command.at.clip) {
            Rect mapped = MappedBounds(spaceToDevice, *command.at.clip);
            clip = outerClip ? Intersection(*outerClip, mapped) : mapped;
        }
        const Affine2 toDevice = spaceToDevice * command.at.transform;
        ++stats.commands;
        if (drawingInto) {
            // A kept picture (an inset's view) is given more than it holds: what lies wholly outside it is
            // neither cut into triangles nor sent. A soft edge's pixel and one of filtering to spare.
            if (std::optional<Rect> reach = Reach(command.shape)) {
                Rect onDevice = MappedBounds(toDevice, *reach);
                onDevice = {onDevice.min - Vec2{2, 2}, onDevice.max + Vec2{2, 2}};
                if (!onDevice.Overlaps(Rect{{0, 0}, DrawingArea()})) {
                    continue;
                }
            }
        }
        Draw(command.shape, toDevice, commandTint);
    }
    clip = outerClip;
}

void DrawListRenderer::FindHiddenBands(const std::vector<DrawCommand>& commands, const std::vector<size_t>& sorted,
                                       const Affine2& worldToDevice, const Affine2& screenToDevice, Color worldTint) {
    opaqueCores.clear();
    for (size_t position : sorted) {
        const DrawCommand& command = commands[position];
        bool world = command.at.space == DrawSpace::World;
        const Affine2& spaceToDevice = world ? worldToDevice : screenToDevice;
        Color tint = world && command.at.lit ? worldTint : Color::White();
        opaqueCores.push_back(command.at.clip ? std::nullopt
                                              : OpaqueCore(command.shape, spaceToDevice * command.at.transform, tint));
    }
    bandStarts = Engine::FindHiddenBands(opaqueCores, DrawingArea(), BigFillPixels);
    hidden.clear();
    for (const BandStart& start : bandStarts) {
        hidden.push_back(start.band);
    }
    stats.hiddenBands = static_cast<int>(bandStarts.size());
}

float DrawListRenderer::DimOf(const DrawCommand& command, const Affine2& worldToDevice, const Affine2& screenToDevice,
                              Color worldTint, Vec2 frameSize) {
    const auto* fill = std::get_if<FillShape>(&command.shape);
    bool world = command.at.space == DrawSpace::World;
    const Affine2 toDevice = (world ? worldToDevice : screenToDevice) * command.at.transform;
    if (fill == nullptr || fill->outline.empty() || fill->paint.gradient || command.at.clip || !AxisAligned(toDevice) ||
        !(frameSize.x > 0 && frameSize.y > 0)) {
        return 0;
    }
    Color color = fill->paint.color * (world && command.at.lit ? worldTint : Color::White());
    if (color.r != 0 || color.g != 0 || color.b != 0 || !(color.a > 0 && color.a < 1)) {
        return 0;
    }
    local.clear();
    Path::Flatten(fill->outline, true, Tolerance(toDevice), local);
    std::optional<Rect> core = FullWidthCore(local);
    if (!core) {
        return 0;
    }
    Rect reach = MappedBounds(toDevice, *core);
    bool covers = reach.min.x <= 0 && reach.min.y <= 0 && reach.max.x >= frameSize.x && reach.max.y >= frameSize.y;
    return covers ? color.a : 0;
}

std::optional<Rect> DrawListRenderer::OpaqueCore(const DrawShape& shape, const Affine2& toDevice, Color tint) {
    if (!AxisAligned(toDevice) || tint.a < 1) {
        return std::nullopt;
    }
    // Half a pixel in from the top and bottom: the edge's own rounding stays with the shape.
    auto inset = [](const Rect& r) -> std::optional<Rect> {
        Rect in{r.min + Vec2{0, 0.5f}, r.max - Vec2{0, 0.5f}};
        if (in.max.x <= in.min.x || in.max.y <= in.min.y) {
            return std::nullopt;
        }
        return in;
    };
    if (const auto* fill = std::get_if<FillShape>(&shape)) {
        if (!Opaque(fill->paint.Tinted(tint)) || fill->outline.empty()) {
            return std::nullopt;
        }
        // Only a fill as wide as the frame or as large as a panel is worth cutting into points here (a rounded
        // corner stays inside the corners it rounds).
        Rect box{fill->outline[0].position, fill->outline[0].position};
        for (const PathPoint& point : fill->outline) {
            box = box.Encapsulated(point.position);
        }
        Rect reach = MappedBounds(toDevice, box);
        bool fullWidth = reach.min.x <= 0.01f && reach.max.x >= DrawingArea().x - 0.01f;
        if (!fullWidth && reach.Size().x * reach.Size().y < BigFillPixels) {
            return std::nullopt;
        }
        local.clear();
        Path::Flatten(fill->outline, true, Tolerance(toDevice), local);
        std::optional<Rect> core = FullWidthCore(local);
        return core ? inset(MappedBounds(toDevice, *core)) : std::nullopt;
    }
    const SpriteShape* sprite = std::get_if<SpriteShape>(&shape);
    const TiledShape* tiled = std::get_if<TiledShape>(&shape);
    if (tiled != nullptr) {
        sprite = &tiled->sprite;
    }
    if (sprite == nullptr || !sprite->sprite || (sprite->tint * tint).a < 1) {
        return std::nullopt;
    }
    const SpriteCore& found = CoreOf(*sprite->sprite);
    if (!found.core) {
        return std::nullopt;
    }
    if (!found.slot.empty()) {
        for (const auto& [slot, color] : sprite->slotColors) {
            if (slot == found.slot && color.a < 1) {
                return std::nullopt;
            }
        }
    }
    if (tiled == nullptr) {
        return inset(MappedBounds(toDevice, *found.core));
    }
    // A tiled strip one tile high whose tiles are opaque from edge to edge: the strip's rows of that core.
    Rect tile = sprite->sprite->Bounds();
    Vec2 tileSize = tile.Size();
    if (!(tileSize.x > 0 && tileSize.y > 0) || !std::isfinite(tiled->offset.y) ||
        found.core->min.x > tile.min.x + 1e-4f * tileSize.x || found.core->max.x < tile.max.x - 1e-4f * tileSize.x) {
        return std::nullopt;
    }
    float phase = tiled->offset.y - std::floor(tiled->offset.y);
    float start = tiled->area.min.y - phase * tileSize.y;
    if (start + tileSize.y < tiled->area.max.y) {
        return std::nullopt; // more than one row: the rows between the cores are not covered
    }
    Rect core{{tiled->area.min.x, std::max(tiled->area.min.y, start + found.core->min.y - tile.min.y)},
              {tiled->area.max.x, std::min(tiled->area.max.y, start + found.core->max.y - tile.min.y)}};
    if (core.max.y <= core.min.y) {
        return std::nullopt;
    }
    return inset(MappedBounds(toDevice, core));
}

const DrawListRenderer::SpriteCore& DrawListRenderer::CoreOf(const VectorSprite& sprite) {
    auto [it, added] = cores.try_emplace(&sprite);
    if (!added) {
        return it->second;
    }
    std::vector<Vec2> outline;
    for (const VectorShape& part : sprite.Shapes()) {
        const auto* fill = std::get_if<FillShape>(&part.geometry);
        if (fill == nullptr || !part.opacityProperty.empty() || !Opaque(fill->paint)) {
            continue;
        }
        outline.clear();
        Path::Flatten(fill->outline, true, 0.01f, outline);
        std::optional<Rect> core = FullWidthCore(outline);
        if (core && (!it->second.core ||
                     core->Size().x * core->Size().y > it->second.core->Size().x * it->second.core->Size().y)) {
            it->second = {core, part.slot};
        }
    }
    return it->second;
}

void DrawListRenderer::Draw(const DrawShape& shape, const Affine2& toDevice, Color tint) {
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, EllipseShape>) {
                if (DrawDot(s, toDevice, tint)) {
                    return;
                }
            }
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
            } else if constexpr (std::is_same_v<T, TextShape>) {
                DrawText(s, toDevice, tint);
            } else if constexpr (std::is_same_v<T, TiledShape>) {
                DrawTiled(s, toDevice, tint);
            } else if constexpr (std::is_same_v<T, ShadowShape>) {
                DrawShadow(s, toDevice, tint);
            } else if (s.layer) {
                DrawLayer(*s.layer, toDevice, s.tint * tint);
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
    FillOnDevice(paint.Transformed(toDevice));
}

void DrawListRenderer::FillOnDevice(const Paint& paint) {
    bool big = false;
    if (paint.color.a >= 1 && paint.endColor.a >= 1 && onDevice.size() >= 3) {
        Rect box{onDevice.front(), onDevice.front()};
        for (Vec2 p : onDevice) {
            box = box.Encapsulated(p);
        }
        big = box.Size().x * box.Size().y >= BigFillPixels;
    }
    if (!big) {
        tessellator.FillPolygon(onDevice, paint);
        return;
    }
    if (insideSprite) {
        // Kept with the sprite's triangles; drawn on its own when the sprite is put in the batch.
        size_t first = batch.indices.size();
        tessellator.FillPolygon(onDevice, paint);
        if (tessellator.FringeStart() > first) {
            spriteSolid.push_back({first, tessellator.FringeStart()});
        }
        return;
    }
    // A large opaque fill (a sky, a sea, a panel) goes to the device alone, drawn without blending; its
    // soft edge stays in the batch, drawn right after it.
    Flush();
    tessellator.FillPolygon(onDevice, paint);
    size_t fringe = tessellator.FringeStart();
    std::vector<int> edge(batch.indices.begin() + static_cast<std::ptrdiff_t>(fringe), batch.indices.end());
    batch.indices.resize(fringe);
    batch.opaque = true;
    Submit(batch, batchTexture);
    batch.opaque = false;
    batch.indices = std::move(edge); // the edge's corners stay in the batch's vertices
}

void DrawListRenderer::DrawGeometry(const EllipseShape& shape, const Affine2& toDevice, const Paint& paint) {
    local.clear();
    Path::Ellipse(shape.center, shape.radii, Tolerance(toDevice), local);
    MapToDevice(toDevice);
    FillOnDevice(paint.Transformed(toDevice));
}

void DrawListRenderer::DrawGeometry(const StrokeShape& shape, const Affine2& toDevice, const Paint& paint) {
    local.clear();
    Path::Flatten(shape.points, shape.closed, Tolerance(toDevice), local);
    MapToDevice(toDevice);
    tessellator.Stroke(onDevice, shape.width * UniformScale(toDevice), paint.Transformed(toDevice), shape.closed);
}

bool DrawListRenderer::DrawDot(const EllipseShape& shape, const Affine2& toDevice, Color tint) {
    // A small round dot (a particle) as one quad of a kept disc: far fewer triangles to rasterise.
    float rx = toDevice.ApplyVector({shape.radii.x, 0}).Magnitude();
    float ry = toDevice.ApplyVector({0, shape.radii.y}).Magnitude();
    if (!caching || shape.paint.gradient || !(rx <= MaxDotPixels) || std::fabs(rx - ry) > 0.01f * rx) {
        return false;
    }
    TextureId dot = ShadowTexture(DotTexturePixels, 0);
    if (!dot) {
        return false;
    }
    TexturedRect(Rect::Around(shape.center, shape.radii), {{0, 0}, {1, 1}}, dot, toDevice, shape.paint.color * tint);
    return true;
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
    Vec2 shift{toDevice.tx, toDevice.ty};
    size_t firstVertex = batch.vertices.size();
    size_t firstIndex = batch.indices.size();
    if (!caching) {
        TessellateSprite(shape, toDevice, spriteTint);
        TakeSprite(firstVertex, firstIndex, {}, drawnOnce);
        PutSprite(drawnOnce, {});
        return;
    }
    // Triangles in device pixels do not change when the sprite only moves: keep them per scale,
    // rotation and colours, and shift them.
    std::uint64_t key = Hash(shape.sprite.get());
    for (float f : {toDevice.a, toDevice.b, toDevice.c, toDevice.d, spriteTint.r, spriteTint.g, spriteTint.b,
                    spriteTint.a, shape.gradientShift}) {
        key = Hash(f, key);
    }
    for (const auto& [slot, color] : shape.slotColors) {
        key = Hash(color.a, Hash(color.b, Hash(color.g, Hash(color.r, Hash(slot, key)))));
    }
    for (const auto& [property, value] : shape.opacities) {
        key = Hash(value, Hash(property, key));
    }
    KeptSprite& kept = sprites[key];
    bool same = kept.sprite == shape.sprite.get() && kept.linear[0] == toDevice.a && kept.linear[1] == toDevice.b &&
                kept.linear[2] == toDevice.c && kept.linear[3] == toDevice.d && kept.tint == spriteTint;
    kept.lastFrame = frame;
    if (same) {
        Rect at{kept.bounds.min + shift, kept.bounds.max + shift};
        if (!kept.mesh.Empty() && !at.Overlaps(Rect{{0, 0}, DrawingArea()})) {
            ++stats.spritesCulled; // wholly off the frame, or off the kept picture being drawn
            return;
        }
        PutSprite(kept, shift);
        ++stats.spritesKept;
        return;
    }
    TessellateSprite(shape, toDevice, spriteTint);
    kept.sprite = shape.sprite.get();
    kept.linear[0] = toDevice.a;
    kept.linear[1] = toDevice.b;
    kept.linear[2] = toDevice.c;
    kept.linear[3] = toDevice.d;
    kept.tint = spriteTint;
    TakeSprite(firstVertex, firstIndex, shift, kept);
    PutSprite(kept, shift);
}

void DrawListRenderer::TakeSprite(size_t firstVertex, size_t firstIndex, Vec2 shift, KeptSprite& into) {
    into.mesh.Clear();
    for (size_t i = firstVertex; i < batch.vertices.size(); ++i) {
        Vertex v = batch.vertices[i];
        v.position = v.position - shift;
        into.mesh.vertices.push_back(v);
    }
    for (size_t i = firstIndex; i < batch.indices.size(); ++i) {
        into.mesh.indices.push_back(batch.indices[i] - static_cast<int>(firstVertex));
    }
    into.solid.clear();
    for (auto [from, to] : spriteSolid) {
        into.solid.push_back({from - firstIndex, to - firstIndex});
    }
    spriteSolid.clear();
    batch.vertices.resize(firstVertex);
    batch.indices.resize(firstIndex);
    into.bounds = VertexBounds(into.mesh);
}

void DrawListRenderer::PutSprite(const KeptSprite& kept, Vec2 shift) {
    const Mesh& mesh = kept.mesh;
    auto append = [&](size_t from, size_t to, Mesh& into) {
        // Only the corners these triangles use.
        solidIndex.assign(mesh.vertices.size(), -1);
        for (size_t i = from; i < to; ++i) {
            int& at = solidIndex[static_cast<size_t>(mesh.indices[i])];
            if (at < 0) {
                Vertex v = mesh.vertices[static_cast<size_t>(mesh.indices[i])];
                v.position = v.position + shift;
                at = into.Add(v);
            }
            into.indices.push_back(at);
        }
    };
    if (kept.solid.empty()) {
        int base = static_cast<int>(batch.vertices.size());
        for (Vertex v : mesh.vertices) {
            v.position = v.position + shift;
            batch.vertices.push_back(v);
        }
        for (int i : mesh.indices) {
            batch.indices.push_back(base + i);
        }
        return;
    }
    // Each large opaque interior goes to the device alone, without blending, between what comes before and
    // after it in the sprite; one mostly off the frame stays in the batch, where it costs no state change.
    Vec2 frameSize = DrawingArea();
    auto seen = [&](size_t from, size_t to) {
        Vec2 first = mesh.vertices[static_cast<size_t>(mesh.indices[from])].position + shift;
        Rect box{first, first};
        for (size_t i = from; i < to; ++i) {
            box = box.Encapsulated(mesh.vertices[static_cast<size_t>(mesh.indices[i])].position + shift);
        }
        float top = std::max(box.min.y, 0.0f), bottom = std::min(box.max.y, frameSize.y);
        float w = std::min(box.max.x, frameSize.x) - std::max(box.min.x, 0.0f);
        float h = bottom - top;
        for (const HiddenBand& band : hidden) {
            if (band.FullWidth()) {
                h -= std::max(0.0f, std::min(bottom, band.bottom) - std::max(top, band.top));
            }
        }
        return w > 0 && h > 0 ? w * h : 0.0f;
    };
    size_t done = 0;
    for (auto [from, to] : kept.solid) {
        if (from >= to || seen(from, to) < BigFillPixels) {
            continue;
        }
        append(done, from, batch);
        Flush();
        solid.Clear();
        append(from, to, solid);
        solid.opaque = true;
        Submit(solid, {});
        done = to;
    }
    append(done, mesh.indices.size(), batch);
}

void DrawListRenderer::TessellateSprite(const SpriteShape& shape, const Affine2& toDevice, Color spriteTint) {
    ++stats.spritesTessellated;
    // A kept sprite's triangles are taken from one unbroken run of the batch.
    insideSprite = true;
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
        if (!part.opacityProperty.empty()) {
            float opacity = 0;
            for (const auto& [property, value] : shape.opacities) {
                if (property == part.opacityProperty) {
                    opacity = std::clamp(value, 0.0f, 1.0f);
                    break;
                }
            }
            if (opacity <= 0) {
                continue;
            }
            partTint.a *= opacity;
        }
        std::visit(
            [&](const auto& geometry) {
                Paint paint = geometry.paint.Tinted(partTint);
                if (paint.gradient && shape.gradientShift != 0) {
                    Vec2 along = (paint.to - paint.from) * shape.gradientShift;
                    paint.from = paint.from - along;
                    paint.to = paint.to - along;
                }
                DrawGeometry(geometry, toDevice, paint);
            },
            part.geometry);
    }
    insideSprite = false;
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
    TexturedRect({origin, origin + box}, image.uv, image.texture, toDevice, shape.color * tint);
}

void DrawListRenderer::TexturedRect(const Rect& rect, const Rect& uv, TextureId texture, const Affine2& toDevice,
                                    Color tint) {
    std::array<Vec2, 4> corners{toDevice.Apply(rect.min), toDevice.Apply({rect.max.x, rect.min.y}),
                                toDevice.Apply(rect.max), toDevice.Apply({rect.min.x, rect.max.y})};
    // Rows of an image run downwards; the rectangle's y runs up.
    std::array<Vec2, 4> uvs{Vec2{uv.min.x, uv.max.y}, Vec2{uv.max.x, uv.max.y}, Vec2{uv.max.x, uv.min.y},
                            Vec2{uv.min.x, uv.min.y}};
    if (clip) {
        bool axisAligned = std::fabs(toDevice.b) < 1e-6f && std::fabs(toDevice.c) < 1e-6f;
        Rect box = MappedBounds(toDevice, rect);
        if (!clip->Overlaps(box)) {
            return;
        }
        if (!axisAligned) {
            if (!clip->Contains(box.Center())) {
                return; // turned quads are kept or dropped whole
            }
        } else if (!(clip->Contains(box.min) && clip->Contains(box.max))) {
            // Trim each corner to the clip and move its texture coordinate with it, linearly.
            Rect cut = Intersection(*clip, box);
            Vec2 size = box.Size();
            if (size.x <= 0 || size.y <= 0 || cut.Size().x <= 0 || cut.Size().y <= 0) {
                return;
            }
            for (int i = 0; i < 4; ++i) {
                Vec2 p{std::clamp(corners[i].x, cut.min.x, cut.max.x), std::clamp(corners[i].y, cut.min.y, cut.max.y)};
                // Where the clamped corner falls between the quad's two edges on each axis.
                Vec2 f{(p.x - corners[0].x) / (corners[1].x - corners[0].x),
                       (p.y - corners[0].y) / (corners[3].y - corners[0].y)};
                uvs[i] = {uvs[0].x + f.x * (uvs[1].x - uvs[0].x), uvs[0].y + f.y * (uvs[3].y - uvs[0].y)};
                corners[i] = p;
            }
        }
    }
    for (Vec2& t : uvs) {
        // Rounding can step past an edge, which the software renderer refuses.
        t = {std::clamp(t.x, 0.0f, 1.0f), std::clamp(t.y, 0.0f, 1.0f)};
    }
    UseTexture(texture);
    tessellator.TexturedQuad(corners, uvs, tint);
}

void DrawListRenderer::DrawTiled(const TiledShape& shape, const Affine2& toDevice, Color tint) {
    const auto& sprite = shape.sprite.sprite;
    if (!sprite) {
        return;
    }
    Rect tile = sprite->Bounds();
    Vec2 size = tile.Size();
    Vec2 areaSize = shape.area.Size();
    if (!(size.x > 0 && size.y > 0 && areaSize.x > 0 && areaSize.y > 0) || !std::isfinite(shape.offset.x) ||
        !std::isfinite(shape.offset.y)) {
        return;
    }
    Vec2 phase{shape.offset.x - std::floor(shape.offset.x), shape.offset.y - std::floor(shape.offset.y)};
    Vec2 start{shape.area.min.x - phase.x * size.x, shape.area.min.y - phase.y * size.y};
    int columns = static_cast<int>(std::ceil((shape.area.max.x - start.x) / size.x));
    int rows = static_cast<int>(std::ceil((shape.area.max.y - start.y) / size.y));
    if (columns <= 0 || rows <= 0 || static_cast<long>(columns) * rows > MaxTiles) {
        return;
    }
    Color spriteTint = shape.sprite.tint * tint;
    // Where triangles are cheaper than copies, and the whole tiles that overhang the area do so only off the
    // frame, the tiles are drawn as the sprite itself (its triangles kept).
    const Rect drawnInto = Rect{{0, 0}, DrawingArea()};
    Rect onDevice = MappedBounds(toDevice, shape.area);
    Rect covered = MappedBounds(
        toDevice, {start, start + Vec2::Scale(size, {static_cast<float>(columns), static_cast<float>(rows)})});
    auto hidden = [&](float inner, float outer, float edge, bool low) {
        // The frame's edge as mapped can land a hair inside it.
        return std::fabs(inner - outer) < 0.5f || (low ? inner <= edge + 0.01f : inner >= edge - 0.01f);
    };
    TileLayer* kept = nullptr;
    bool sparse = false;
    if (caching) {
        kept = &tiles[sprite.get()];
        kept->lastFrame = frame;
        // A soft edge's pixel and one of filtering around each piece.
        float padding = 2 / std::max(toDevice.MaxScale(), 1e-6f);
        if (kept->piecesPadding != padding) {
            kept->pieces = TilePieces(*sprite, padding);
            kept->piecesPadding = padding;
        }
        sparse = kept->pieces.size() != 1 || kept->pieces.front() != tile;
    }
    // A sparse tile (rain, snow) the other way round: a block rasteriser shades whole blocks along thin soft
    // edges, so it copies the tile where it holds something; the software renderer pays a call a copy and
    // draws few small triangles cheaper.
    bool asSprites = device->PrefersGeometry() != sparse &&
                     hidden(onDevice.min.x, covered.min.x, drawnInto.min.x, true) &&
                     hidden(onDevice.max.x, covered.max.x, drawnInto.max.x, false) &&
                     hidden(onDevice.min.y, covered.min.y, drawnInto.min.y, true) &&
                     hidden(onDevice.max.y, covered.max.y, drawnInto.max.y, false);
    LayerPicture picture;
    if (kept != nullptr && !asSprites) {
        // The sprite's own picture, kept as a layer in its colours and redrawn when they change.
        std::uint64_t signature = Hash(shape.sprite.gradientShift);
        for (const auto& [slot, color] : shape.sprite.slotColors) {
            signature = Hash(color.a, Hash(color.b, Hash(color.g, Hash(color.r, Hash(slot, signature)))));
        }
        for (const auto& [property, value] : shape.sprite.opacities) {
            signature = Hash(value, Hash(property, signature));
        }
        if (!kept->layer || kept->signature != signature) {
            kept->layer = std::make_shared<CachedLayer>(tile);
            SpriteShape untinted = shape.sprite;
            untinted.tint = Color::White();
            kept->layer->Edit().Add({DrawSpace::Screen}, std::move(untinted));
            kept->signature = signature;
        }
        picture = LayerTexture(*kept->layer, toDevice);
    }
    for (int j = 0; j < rows; ++j) {
        // Both edges of a tile from the same sums, so neighbours share them exactly.
        float y0 = start.y + static_cast<float>(j) * size.y;
        float y1 = start.y + static_cast<float>(j + 1) * size.y;
        for (int i = 0; i < columns; ++i) {
            float x0 = start.x + static_cast<float>(i) * size.x;
            float x1 = start.x + static_cast<float>(i + 1) * size.x;
            if (!picture.texture) {
                DrawSprite(shape.sprite, toDevice * Affine2::Translation(Vec2{x0, y0} - tile.min), tint);
                continue;
            }
            auto copy = [&](Rect piece) {
                piece = Intersection(piece, shape.area);
                if (piece.max.x <= piece.min.x || piece.max.y <= piece.min.y) {
                    return;
                }
                // v runs down the texture: the tile's top is v = 0.
                Vec2 from = picture.uv.min, span = picture.uv.Size();
                Rect uv{from + Vec2::Scale(span, {(piece.min.x - x0) / size.x, (y1 - piece.max.y) / size.y}),
                        from + Vec2::Scale(span, {(piece.max.x - x0) / size.x, (y1 - piece.min.y) / size.y})};
                TexturedRect(piece, uv, picture.texture, toDevice, spriteTint);
            };
            if (!sparse) {
                copy({{x0, y0}, {x1, y1}});
                continue;
            }
            for (const Rect& part : kept->pieces) {
                Rect piece{{x0 + part.min.x - tile.min.x, y0 + part.min.y - tile.min.y},
                           {x0 + part.max.x - tile.min.x, y0 + part.max.y - tile.min.y}};
                Rect reach = MappedBounds(toDevice, piece);
                if (reach.Overlaps(drawnInto)) {
                    copy(piece);
                }
            }
        }
    }
}

void DrawListRenderer::DrawShadow(const ShadowShape& shape, const Affine2& toDevice, Color tint) {
    Color color = shape.color * tint;
    Vec2 size = shape.rect.Size();
    if (color.a <= 0 || !(size.x >= 0 && size.y >= 0)) {
        return;
    }
    float scale = UniformScale(toDevice);
    float radius = std::clamp(shape.cornerRadius, 0.0f, std::min(size.x, size.y) * 0.5f);
    float blur = std::clamp(shape.blur, 0.0f, scale > 0 ? MaxShadowBlurPixels / scale : 0.0f);
    int radiusPixels = static_cast<int>(std::lround(radius * scale));
    int blurPixels = static_cast<int>(std::lround(blur * scale));
    TextureId texture = radiusPixels + blurPixels > 0 ? ShadowTexture(radiusPixels, blurPixels) : TextureId{};
    if (!texture) {
        UseTexture({});
        DrawGeometry(FillShape{Path::Rectangle(shape.rect, radius), Paint::Solid(color)}, toDevice,
                     Paint::Solid(color));
        return;
    }
    // Nine pieces: the corners as they are in the texture, the edges and the middle stretched.
    Rect outer{shape.rect.min - Vec2{blur, blur}, shape.rect.max + Vec2{blur, blur}};
    float reach = radius + blur;
    float texels = static_cast<float>(2 * (radiusPixels + blurPixels) + 2);
    float border = static_cast<float>(radiusPixels + blurPixels) / texels;
    Vec2 extent{std::min(reach, outer.Size().x * 0.5f), std::min(reach, outer.Size().y * 0.5f)};
    Vec2 cornerUv{reach > 0 ? border * extent.x / reach : 0, reach > 0 ? border * extent.y / reach : 0};
    float xs[4] = {outer.min.x, outer.min.x + extent.x, outer.max.x - extent.x, outer.max.x};
    float ys[4] = {outer.min.y, outer.min.y + extent.y, outer.max.y - extent.y, outer.max.y};
    float us[4] = {0, cornerUv.x, 1 - cornerUv.x, 1};
    float vs[4] = {1, 1 - cornerUv.y, cornerUv.y, 0}; // texture rows run down
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                continue;
            }
            TexturedRect({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {{us[i], vs[j + 1]}, {us[i + 1], vs[j]}}, texture,
                         toDevice, color);
        }
    }
}

TextureId DrawListRenderer::ShadowTexture(int radiusPixels, int blurPixels) {
    auto key = std::pair(radiusPixels, blurPixels);
    if (auto it = shadows.find(key); it != shadows.end()) {
        return it->second;
    }
    // A rounded square whose edge fades out smoothly over the blur: one corner of it is every corner.
    int side = 2 * (radiusPixels + blurPixels) + 2;
    float half = static_cast<float>(side) * 0.5f;
    float inner = half - static_cast<float>(blurPixels) - static_cast<float>(radiusPixels);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float qx = std::fabs(static_cast<float>(x) + 0.5f - half) - inner;
            float qy = std::fabs(static_cast<float>(y) + 0.5f - half) - inner;
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                            static_cast<float>(radiusPixels);
            float alpha;
            if (blurPixels > 0) {
                float t = std::clamp(outside / static_cast<float>(blurPixels), 0.0f, 1.0f);
                alpha = 1 - t * t * (3 - 2 * t);
            } else {
                alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            }
            pixels[(static_cast<size_t>(y) * side + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    TextureId texture = device->CreateTexture(side, side, pixels);
    shadows.emplace(key, texture); // an invalid one too: the device keeps none, so draw without
    return texture;
}

void DrawListRenderer::DrawLayer(const CachedLayer& layer, const Affine2& toDevice, Color tint) {
    // A few plain fills (a sky's gradient) cost a CPU rasteriser less as triangles than as a texture.
    const auto& commands = layer.Content().Commands();
    bool plain = device->PrefersGeometry() && commands.size() <= PlainLayerCommands &&
                 std::all_of(commands.begin(), commands.end(), [](const DrawCommand& command) {
                     return std::holds_alternative<FillShape>(command.shape) ||
                            std::holds_alternative<EllipseShape>(command.shape);
                 });
    LayerPicture picture = caching && !plain ? LayerTexture(layer, toDevice) : LayerPicture{};
    if (!picture.texture) {
        DrawCommands(layer.Content().Commands(), toDevice, toDevice, Color::White(), tint);
        return;
    }
    if (!picture.opaque || tint.a < 1) {
        TexturedRect(layer.Bounds(), picture.uv, picture.texture, toDevice, tint);
        return;
    }
    // A picture opaque all over (an inset's view) is copied over what lies beneath, not blended with it.
    Flush();
    TexturedRect(layer.Bounds(), picture.uv, picture.texture, toDevice, tint);
    batch.opaque = true;
    Flush();
}

bool DrawListRenderer::CoversOpaquely(const DrawList& content, const Affine2& toTarget, Vec2 area) {
    auto coversArea = [&](const Rect& r) {
        return r.min.x <= 0.01f && r.min.y <= 0.01f && r.max.x >= area.x - 0.01f && r.max.y >= area.y - 0.01f;
    };
    for (const DrawCommand& command : content.Commands()) {
        const auto* fill = std::get_if<FillShape>(&command.shape);
        const Affine2 toDevice = toTarget * command.at.transform;
        if (fill == nullptr || command.at.clip || fill->outline.empty() || !Opaque(fill->paint) ||
            !AxisAligned(toDevice)) {
            continue;
        }
        Rect box{fill->outline[0].position, fill->outline[0].position};
        for (const PathPoint& point : fill->outline) {
            box = box.Encapsulated(point.position);
        }
        if (!coversArea(MappedBounds(toDevice, box))) {
            continue;
        }
        local.clear();
        Path::Flatten(fill->outline, true, Tolerance(toDevice), local);
        if (std::optional<Rect> core = FullWidthCore(local); core && coversArea(MappedBounds(toDevice, *core))) {
            return true;
        }
    }
    return false;
}

void DrawListRenderer::LeaveItsPage(KeptLayer& kept) {
    DrawPending(); // a pending mesh may show the texture that goes
    if (kept.page < 0) {
        if (kept.texture) {
            device->ReleaseTexture(kept.texture);
        }
    } else if (!drawingInto) {
        pages.Free(*device, kept.page, kept.area);
    }
    // While another target is being drawn its room stays taken: the device has only the one to go back to.
    kept.texture = {};
    kept.page = -1;
}

DrawListRenderer::LayerPicture DrawListRenderer::LayerTexture(const CachedLayer& layer, const Affine2& toDevice) {
    Rect bounds = layer.Bounds();
    Vec2 size = bounds.Size();
    float scale = toDevice.MaxScale();
    if (!(size.x > 0 && size.y > 0 && scale > 0)) {
        return {};
    }
    int width = std::clamp(static_cast<int>(std::ceil(size.x * scale - 1e-3f)), 1, MaxLayerPixels);
    int height = std::clamp(static_cast<int>(std::ceil(size.y * scale - 1e-3f)), 1, MaxLayerPixels);
    // A layer shown at two sizes in one frame (a tile in the view and in an inset's) keeps a picture for each, under
    // keys of the same layer; one whose size changes from frame to frame keeps one.
    std::optional<std::uint64_t> fits, spare;
    for (std::uint64_t slot = 0; slot < LayerSizesKept && !fits; ++slot) {
        const std::uint64_t at = layer.Id() * LayerSizesKept + slot;
        auto found = layers.find(at);
        if (found == layers.end() || found->second.lastFrame != frame) {
            spare = spare.value_or(at); // free, or not shown this frame
        }
        if (found != layers.end() && found->second.texture && found->second.width == width &&
            found->second.height == height) {
            fits = at;
        }
    }
    const std::uint64_t key = fits.value_or(spare.value_or(layer.Id() * LayerSizesKept));
    KeptLayer& kept = layers[key];
    kept.lastFrame = frame;
    if (!kept.texture || kept.width != width || kept.height != height) {
        LeaveItsPage(kept);
        kept = {{}, width, height, 0, frame, -1, {}};
        kept.page = pages.Place(*device, width, height, kept.area);
        kept.texture = kept.page >= 0 ? pages.Texture(kept.page) : device->CreateTarget(width, height);
        if (!kept.texture) {
            layers.erase(key);
            return {};
        }
    }
    if (kept.revision != layer.Revision()) {
        Flush();
        DrawPending();
        std::optional<Rect> outerClip = clip;
        clip.reset();
        std::vector<HiddenBand> outerHidden;
        outerHidden.swap(hidden); // bands are the frame's, not the layer's
        std::optional<Vec2> outerTarget = drawingInto;
        Vec2 own{static_cast<float>(width), static_cast<float>(height)};
        bool onPage = kept.page >= 0;
        drawingInto = onPage ? Vec2{LayerPages::PagePixels, LayerPages::PagePixels} : own;
        const float sx = static_cast<float>(width) / size.x;
        const float sy = static_cast<float>(height) / size.y;
        const Affine2 ownTarget{sx, 0, 0, -sy, -bounds.min.x * sx, bounds.max.y * sy};
        // Only a picture of its own: a page is not drawn whole.
        auto beginOwn = [&] {
            kept.opaque = CoversOpaquely(layer.Content(), ownTarget, own);
            return kept.opaque ? device->BeginOpaqueTarget(kept.texture) : device->BeginTarget(kept.texture);
        };
        kept.opaque = false;
        bool began = onPage ? device->BeginTargetArea(kept.texture, kept.area) : beginOwn();
        if (!began && onPage) {
            // This device draws into whole targets only: from now on each layer has its own.
            pages.Refuse();
            drawingInto = outerTarget; // nothing was begun
            LeaveItsPage(kept);
            kept.texture = device->CreateTarget(width, height);
            kept.area = {};
            drawingInto = own;
            began = kept.texture && beginOwn();
        }
        if (began) {
            const Affine2 toTarget = Affine2::Translation(kept.area.min) * ownTarget;
            // A picture of its own is drawn like a frame: what its later opaque bands cover is left out (an inset's
            // sky behind its ground). On a page the bands would span the page's width, not the picture's.
            std::vector<BandStart> frameBands;
            frameBands.swap(bandStarts);
            const int frameHiddenBands = std::exchange(stats.hiddenBands, 0);
            // The frame's dims shade the frame's commands, by their places in it: none of the picture's.
            std::vector<float> frameDims(layer.Content().Commands().size(), 0);
            frameDims.swap(dims);
            DrawCommands(layer.Content().Commands(), toTarget, toTarget, Color::White(), Color::White(), kept.page < 0);
            Flush();
            DrawPending();
            dims.swap(frameDims);
            device->EndTarget();
            hidden.clear();
            bandStarts.swap(frameBands);
            stats.hiddenBands += frameHiddenBands;
            kept.revision = layer.Revision();
            ++stats.layersDrawn;
        }
        drawingInto = outerTarget;
        clip = outerClip;
        hidden.swap(outerHidden);
        if (!kept.texture) {
            layers.erase(key);
            return {};
        }
    }
    if (kept.page < 0) {
        return {kept.texture, {{0, 0}, {1, 1}}, kept.opaque};
    }
    return {kept.texture, LayerPages::Uv(kept.area)};
}

void DrawListRenderer::LetGoOfUnused(RenderDevice& target) {
    if (cachedFor != &target) {
        return; // what it keeps belongs to another device, and goes when it next draws
    }
    device = &target;
    ForgetUnused(0);
    device = nullptr;
}

void DrawListRenderer::ForgetUnused(std::uint64_t keptFrames) {
    std::erase_if(sprites, [&](const auto& entry) { return frame - entry.second.lastFrame > keptFrames; });
    std::erase_if(tiles, [&](const auto& entry) { return frame - entry.second.lastFrame > keptFrames; });
    for (auto it = layers.begin(); it != layers.end();) {
        if (frame - it->second.lastFrame > keptFrames) {
            LeaveItsPage(it->second);
            it = layers.erase(it);
        } else {
            ++it;
        }
    }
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
    Submit(batch, batchTexture);
    batch.Clear();
}

namespace {

// The triangles of `mesh` (its corners within `box`) that reach into the frame, in order; false (nothing
// written) when all do.
bool KeepOnFrame(const Mesh& mesh, const Rect& box, Vec2 frame, Mesh& out) {
    if (box.min.x >= 0 && box.min.y >= 0 && box.max.x <= frame.x && box.max.y <= frame.y) {
        return false;
    }
    auto outside = [&](size_t t) {
        const Vec2& a = mesh.vertices[static_cast<size_t>(mesh.indices[t])].position;
        const Vec2& b = mesh.vertices[static_cast<size_t>(mesh.indices[t + 1])].position;
        const Vec2& c = mesh.vertices[static_cast<size_t>(mesh.indices[t + 2])].position;
        return (a.x < 0 && b.x < 0 && c.x < 0) || (a.y < 0 && b.y < 0 && c.y < 0) ||
               (a.x > frame.x && b.x > frame.x && c.x > frame.x) || (a.y > frame.y && b.y > frame.y && c.y > frame.y);
    };
    size_t first = 0;
    while (first + 2 < mesh.indices.size() && !outside(first)) {
        first += 3;
    }
    if (first + 2 >= mesh.indices.size()) {
        return false; // it only reaches past the edge
    }
    out.Clear();
    out.opaque = mesh.opaque;
    out.vertices = mesh.vertices; // numbered as they were: a renderer pairs triangles by their corners
    out.indices.assign(mesh.indices.begin(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(first));
    for (size_t t = first + 3; t + 2 < mesh.indices.size(); t += 3) {
        if (!outside(t)) {
            out.indices.insert(out.indices.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
        }
    }
    return true;
}

} // namespace

Vec2 DrawListRenderer::DrawingArea() const {
    return drawingInto ? *drawingInto : device->OutputSize();
}

void DrawListRenderer::Submit(const Mesh& mesh, TextureId texture) {
    const Mesh* drawn = &mesh;
    Rect box = VertexBounds(mesh); // dropping triangles keeps every corner, so it holds for both
    // Whole triangles off the frame cost a driver its vertex work and a state change for nothing.
    if (KeepOnFrame(mesh, box, DrawingArea(), onFrame)) {
        drawn = &onFrame;
    }
    if (!hidden.empty()) {
        // A mesh clear of every band goes as it is: renumbering its corners could change how a renderer
        // pairs its triangles into rectangles.
        if (std::any_of(hidden.begin(), hidden.end(), [&](const HiddenBand& band) { return band.Overlaps(box); })) {
            stats.trianglesHidden += CutAway(*drawn, hidden, cut);
            drawn = &cut;
        }
    }
    if (drawn->Empty()) {
        return;
    }
    Queue(*drawn, texture, box);
}

void DrawListRenderer::Queue(const Mesh& mesh, TextureId texture, const Rect& box) {
    // A pixel's worth apart at least: a back-end may move a rectangle's edges to whole pixels.
    auto clear = [&](const Rect& other) {
        return box.max.x + 1 <= other.min.x || other.max.x + 1 <= box.min.x || box.max.y + 1 <= other.min.y ||
               other.max.y + 1 <= box.min.y;
    };
    for (size_t i = pendingCount; i-- > 0 && pendingCount - i <= JoinLookBack;) {
        PendingDraw& earlier = pending[i];
        if (earlier.texture == texture && earlier.mesh.opaque == mesh.opaque) {
            // Drawn with it, before the ones after it, which it does not touch.
            int base = static_cast<int>(earlier.mesh.vertices.size());
            earlier.mesh.vertices.insert(earlier.mesh.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
            for (int index : mesh.indices) {
                earlier.mesh.indices.push_back(base + index);
            }
            earlier.boxes.push_back(box);
            return;
        }
        if (!std::all_of(earlier.boxes.begin(), earlier.boxes.end(), clear)) {
            break;
        }
    }
    if (pendingCount == pending.size()) {
        pending.emplace_back();
    }
    PendingDraw& draw = pending[pendingCount++];
    draw.texture = texture;
    draw.mesh.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    draw.mesh.indices.assign(mesh.indices.begin(), mesh.indices.end());
    draw.mesh.opaque = mesh.opaque;
    draw.boxes.assign(1, box);
}

void DrawListRenderer::DrawPending() {
    for (size_t i = 0; i < pendingCount; ++i) {
        PendingDraw& draw = pending[i];
        device->DrawMesh(draw.mesh, draw.texture);
        double pixels = CoveredPixels(draw.mesh, DrawingArea());
        stats.pixelsDrawn += pixels;
        stats.pixelsBlended += draw.mesh.opaque ? 0 : pixels;
        ++stats.batches;
        stats.triangles += static_cast<int>(draw.mesh.indices.size() / 3);
        draw.mesh.Clear();
        draw.texture = {};
    }
    pendingCount = 0;
}

} // namespace Engine
