#include "Engine/Platform/Sdl/SdlRenderDevice.h"

#include "Engine/Core/Log.h"

#include <SDL_image.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <png.h>
#include <system_error>

namespace Engine {

namespace {

// Text and fonts no frame has used for this long are let go.
constexpr std::uint64_t KeepUnusedFrames = 120;
// Text pages: their side, how many at most, and the clear border around each text on them (so filtering never
// reaches a neighbour). Text wider than a page or taller than half of one keeps a texture of its own.
constexpr int TextPagePixels = 512;
// At four bytes a texel a 512 by 512 page takes 1 MiB, so the shared pages together stay within 16
// MiB. Text that finds no room after that still draws, from a texture of its own.
constexpr size_t MaxTextPages = 16;
constexpr int TextBorderPixels = 1;
// A frame 1080 rows high is read in 17 bands: 16 of 64 rows and a last one of 56.
constexpr int ScreenshotBandRows = 64;

// Source colour already carries its alpha: what a render target holds after drawing over transparency.
const SDL_BlendMode PremultipliedBlend =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// Whether a textured mesh is quads of four corners and six indices each, in order; `firsts` gets each one's first
// corner. Quads left out whole (off the frame) leave their corners unused.
bool InQuads(const Mesh& mesh, std::vector<size_t>& firsts) {
    // `firsts` is refilled from nothing on each call, and after a false result it may hold only
    // part of the quads, so callers use it only on true.
    firsts.clear();
    if (mesh.indices.empty() || mesh.indices.size() % 6 != 0) {
        return false;
    }
    for (size_t q = 0; q < mesh.indices.size(); q += 6) {
        const int* index = &mesh.indices[q];
        int first = index[0];
        // The six indices must read first, +1, +2, first, +2, +3: 4 5 6 4 6 7 is the quad starting
        // at corner 4 and needs at least 8 vertices. The sign is tested before the cast, since a
        // negative index would turn into a huge size_t. The bounds test lets callers read four
        // vertices from `first` without checking again.
        if (first < 0 || first % 4 != 0 || static_cast<size_t>(first) + 4 > mesh.vertices.size() ||
            index[1] != first + 1 || index[2] != first + 2 || index[3] != first || index[4] != first + 2 ||
            index[5] != first + 3) {
            return false;
        }
        firsts.push_back(static_cast<size_t>(first));
    }
    return true;
}

// A quad's corners lie on two columns and two rows (either way round: corners 0 and 2 are opposite).
bool Upright(const SDL_Vertex* v) {
    // The comparison is exact on purpose: corners computed from the same edge hold the same float,
    // while a quad turned even slightly fails and goes to the triangle path.
    return (v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
            v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x) ||
           (v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
            v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y);
}

// The tolerance takes up rounding left by layout and by texture coordinates multiplied back to
// texels: 12.0004 counts as whole, 12.01 does not.
bool Whole(float value) {
    return std::fabs(value - std::round(value)) < 1e-3f;
}

// Sans leaves the switch instead of returning, so the last line serves it and would also serve a
// value outside the enum.
const char* FontFileName(FontFace face) {
    switch (face) {
    case FontFace::SansBold:
        return "DejaVuSans-Bold.ttf";
    case FontFace::SansMono:
        return "DejaVuSansMono.ttf";
    case FontFace::Sans:
        break;
    }
    return "DejaVuSans.ttf";
}

// The first folder holding the file wins. The error_code form keeps a folder that cannot be looked
// into from throwing; it just counts as not having the file. An empty path means no folder had it,
// which Font treats as a missing face.
std::filesystem::path FindFontFile(FontFace face) {
    for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                               "/usr/local/share/fonts"}) {
        std::filesystem::path file = std::filesystem::path(folder) / FontFileName(face);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            return file;
        }
    }
    return {};
}

// Clamping comes first because the cast to eight bits would wrap: 1.2 would become 306 and then
// 50, a dark channel instead of a full one. With it 1.2 gives 255, and 0.5 gives 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Counts four bytes a texel whatever the format, and no driver padding, so it is an estimate. The
// same sum is used when a texture is added and when it is taken away, which keeps the tally
// balanced.
std::size_t TextureBytes(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

// Draws of `texture` go without blending while it lives; none when null.
class Unblended {
public:
    // When the old mode cannot be read the member becomes null, and the destructor then leaves the
    // texture alone instead of setting a mode that was never saved.
    Unblended(SDL_Renderer* drawing, SDL_Texture* copied) : renderer(drawing), texture(copied) {
        if (texture == nullptr || SDL_GetTextureBlendMode(texture, &was) != 0) {
            texture = nullptr;
            return;
        }
        SDL_RenderFlush(renderer); // draws queued before keep the texture's blending
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    // Restoring in the destructor covers both ways out of DrawMesh after a draw, the early return
    // once CopyQuads has done the work and the normal end.
    ~Unblended() {
        if (texture != nullptr) {
            SDL_RenderFlush(renderer);
            SDL_SetTextureBlendMode(texture, was);
        }
    }
    // A copy would restore the mode a second time, at the end of its own life.
    Unblended(const Unblended&) = delete;
    Unblended& operator=(const Unblended&) = delete;

private:
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    SDL_BlendMode was = SDL_BLENDMODE_BLEND;
};

// Writes a `width` x `height` RGBA picture to `out` as a PNG, `bandRows` rows at a time: `read(top, rows)` fills
// `band` with those rows (`width` * 4 bytes each) or says false. False on failure, with `problem` set by libpng.
// Nothing here may need a destructor: libpng's errors jump back to the setjmp.
bool WritePngBands(std::FILE* out, int width, int height, int bandRows, const std::uint8_t* band,
                   const std::function<bool(int, int)>& read, std::string& problem) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, &problem,
        [](png_structp failed, png_const_charp message) {
            *static_cast<std::string*>(png_get_error_ptr(failed)) = message;
            png_longjmp(failed, 1);
        },
        [](png_structp, png_const_charp) {});
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    volatile bool written = false; // set after the last call that can jump
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        bool complete = true;
        for (int top = 0; top < height && complete; top += bandRows) {
            const int rows = std::min(bandRows, height - top);
            complete = read(top, rows);
            for (int row = 0; row < rows && complete; ++row) {
                png_write_row(png, band + static_cast<std::ptrdiff_t>(row) * width * 4);
            }
        }
        if (complete) {
            png_write_end(png, nullptr);
            written = true;
        }
    }
    png_destroy_write_struct(&png, &info);
    return written;
}

} // namespace

// The renderer is borrowed: it is not destroyed here, and it must outlive this object, because the
// destructor still destroys textures made from it. Alpha blending is the renderer's resting draw
// mode; code that switches it off for a fill switches it back on at once.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* target) : renderer(target) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // `info` is filled only when the call succeeds, so its name is read after that test. The flag
    // decides between blits with snapped rectangles and plain geometry in DrawMesh.
    software = SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
    // A font library that does not start is not fatal: Font and FallbackFont then return null, so
    // Text gives an empty image while meshes and pictures still draw.
    if (TTF_Init() == 0) {
        fontsReady = true;
    } else {
        Log::Warning(fmt::format("text is not drawn: the font library did not start ({})", TTF_GetError()));
    }
    IMG_Init(IMG_INIT_PNG);
}

// One loop over `textures` also frees the text pages, images and targets, since they are all
// registered there by Keep; only the frame texture is held apart. Fonts have to be closed before
// TTF_Quit, which is called only if TTF_Init succeeded.
SdlRenderDevice::~SdlRenderDevice() {
    if (frameTexture != nullptr) {
        SDL_DestroyTexture(frameTexture);
    }
    for (auto& [id, held] : textures) {
        SDL_DestroyTexture(held.texture);
        if (held.straight != nullptr) {
            SDL_DestroyTexture(held.straight);
        }
    }
    for (auto& [key, cached] : fonts) {
        TTF_CloseFont(cached.font);
    }
    for (auto& [key, cached] : fallbackFonts) {
        // A fallback file that could not be opened is kept as a null entry; `fonts` takes only
        // fonts that did open, so its loop needs no such test.
        if (cached.font != nullptr) {
            TTF_CloseFont(cached.font);
        }
    }
    if (fontsReady) {
        TTF_Quit();
    }
    IMG_Quit();
}

// The size comes from the first source that applies: the frame texture, then the logical size,
// then the real output size. SDL reports a logical size of 0 by 0 when none is set, which is what
// leads to the last one.
Vec2 SdlRenderDevice::NextOutputSize() const {
    if (frameTexture != nullptr) {
        return frameTextureSize;
    }
    int w = 0, h = 0;
    // A window scaled to fit the display keeps drawing at its logical size.
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Advancing `frame` is the clock by which cached text and fonts age, so this has to run once for
// each frame drawn. It also drops any target still bound and notes the size that SaveScreenshot
// uses for frames drawn into a texture.
void SdlRenderDevice::BeginFrame(Color clear) {
    ++frame;
    SDL_SetRenderTarget(renderer, frameTexture);
    drawingInto = 0;
    frameSize = NextOutputSize();
    SDL_SetRenderDrawColor(renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer);
}

// Converts the vertices first, because CopyQuads, SnapRectangles and OneToOne all read the
// converted ones. A texture id that is not in the table leaves the mesh to be drawn untextured, in
// its vertex colours alone.
void SdlRenderDevice::DrawMesh(const Mesh& mesh, TextureId texture) {
    SDL_Texture* sdlTexture = nullptr;
    bool premultiply = false;
    if (texture) {
        auto it = textures.find(texture.value);
        if (it != textures.end()) {
            // A target that could not take the premultiplied blend has a straight copy made by
            // EndTarget, and that is what gets drawn. An opaque target needs no such copy and is
            // drawn itself, even if an earlier use left one behind.
            const bool straight = it->second.straight != nullptr && !it->second.opaque;
            sdlTexture = straight ? it->second.straight : it->second.texture;
            premultiply = it->second.premultiplied && !straight;
        }
    }
    // Opaque texels under opaque corners are copied, not blended: the software blitter then moves whole rows.
    const Unblended copied(renderer, mesh.opaque ? sdlTexture : nullptr);
    vertices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        // The premultiplied blend adds source colour without scaling it by alpha, so the tint has
        // to be scaled here. White at alpha 0.5 becomes 128, 128, 128, 128; left at 255 it would
        // add the texture at full strength while only half covering what lies beneath.
        float k = premultiply ? std::clamp(v.color.a, 0.0f, 1.0f) : 1.0f;
        vertices[i] = {{v.position.x, v.position.y},
                       {Channel(v.color.r * k), Channel(v.color.g * k), Channel(v.color.b * k), Channel(v.color.a)},
                       {v.uv.x, v.uv.y}};
    }
    // CopyQuads checks every quad before it draws the first, so when it returns false nothing has
    // been drawn and the whole mesh can go on to the geometry call without being drawn twice.
    if (sdlTexture != nullptr && software && CopyQuads(sdlTexture, mesh)) {
        return;
    }
    if (sdlTexture == nullptr && software) {
        SnapRectangles(mesh);
    }
    if (sdlTexture != nullptr && !software) {
        // Nearest sampling where it draws the same pixels: a CPU rasteriser filters at a cost.
        Held& held = textures[texture.value];
        bool nearest = OneToOne(sdlTexture, mesh);
        // The mode last set is remembered so that the flush, which breaks up SDL's batching, is
        // paid only when the mode changes.
        if (held.nearest != nearest) {
            SDL_RenderFlush(renderer); // the mode is the texture's: draws queued before keep theirs
            SDL_SetTextureScaleMode(sdlTexture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            held.nearest = nearest;
        }
    }
    bool unblended = mesh.opaque && sdlTexture == nullptr;
    if (unblended) {
        // Without a texture SDL_RenderGeometry takes the renderer's draw blend mode; with one it
        // takes the texture's, which `copied` has already dealt with.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE); // blending what covers all is wasted work
    }
    if (SDL_RenderGeometry(renderer, sdlTexture, vertices.data(), static_cast<int>(vertices.size()),
                           mesh.indices.data(), static_cast<int>(mesh.indices.size())) != 0) {
        Log::Warning(fmt::format("a mesh was not drawn: {}", SDL_GetError()));
    }
    if (unblended) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
}

// Works in two passes: the first finds the rectangles among the unchanged vertices, the second
// moves them. For a rectangle from x 10.4 to 20.6, cutting gives position 10 and width 10, which
// loses column 20, though its centre at 20.5 is inside. Rounding the edges gives 10 to 21, all
// eleven columns.
void SdlRenderDevice::SnapRectangles(const Mesh& mesh) {
    // The software renderer fills two triangles after one another that make an upright one-colour rectangle
    // as a rectangle, cutting its position and size to whole pixels apart: a column or row could be lost, or
    // open a seam beside a neighbour. Corners on whole pixels cover what the fill should (pixel centres).
    const int* previous = nullptr;
    // Triangles are paired with the one just before. After a match both are used up and pairing
    // starts afresh; after a miss the current one may still pair with the next, so a lone triangle
    // does not throw off the rest.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const int* current = &mesh.indices[t];
        if (previous == nullptr) {
            previous = current;
            continue;
        }
        // Gathers the distinct indices of both triangles. Two that share a diagonal give four; any
        // other count cannot be one quad.
        int corners[6];
        int count = 0;
        for (const int* triangle : {previous, current}) {
            for (int k = 0; k < 3; ++k) {
                if (std::find(corners, corners + count, triangle[k]) == corners + count) {
                    corners[count++] = triangle[k];
                }
            }
        }
        bool rectangle = count == 4;
        if (rectangle) {
            const SDL_Vertex& first = vertices[static_cast<size_t>(corners[0])];
            float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
            for (int k = 1; k < 4; ++k) {
                const SDL_FPoint& p = vertices[static_cast<size_t>(corners[k])].position;
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            // Bit 0 is left top, bit 1 right top, bit 2 left bottom, bit 3 right bottom, so 15
            // means each corner is taken once. A rectangle of no width has every vertex on its
            // right edge, giving 2 + 8 = 10, and is turned down.
            unsigned seen = 0; // which of the four corners of that box each vertex is
            for (int k = 0; k < 4 && rectangle; ++k) {
                const SDL_Vertex& v = vertices[static_cast<size_t>(corners[k])];
                // The colour is compared as well because the software renderer makes a rectangle
                // fill only of one colour; a gradient stays as triangles and need not be snapped.
                rectangle = (v.position.x == x0 || v.position.x == x1) && (v.position.y == y0 || v.position.y == y1) &&
                            std::memcmp(&v.color, &first.color, sizeof v.color) == 0;
                seen |= 1u << ((v.position.x == x1 ? 1 : 0) + (v.position.y == y1 ? 2 : 0));
            }
            rectangle = rectangle && seen == 15;
        }
        if (!rectangle) {
            previous = current;
            continue;
        }
        const SDL_FPoint& a = vertices[static_cast<size_t>(corners[0])].position;
        SDL_FRect box{a.x, a.y, a.x, a.y}; // left, top, right, bottom
        for (int k = 1; k < 4; ++k) {
            const SDL_FPoint& p = vertices[static_cast<size_t>(corners[k])].position;
            box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.w, p.x), std::max(box.h, p.y)};
        }
        // Only noted here. Moving vertices now would change the positions that later triangles
        // sharing them are tested with.
        moved.push_back(box);
        previous = nullptr;
    }
    // Every corner on such a rectangle's edges moves with it, so what abuts it there (its soft edge, a
    // neighbour meeting it at a corner in the middle of its edge) stays joined.
    for (const SDL_FRect& box : moved) {
        for (SDL_Vertex& v : vertices) {
            SDL_FPoint& p = v.position;
            // Both tests are made before either coordinate moves; otherwise rounding y could push
            // the point outside the box's range and leave its x unrounded.
            bool alongX = p.x >= box.x && p.x <= box.w, alongY = p.y >= box.y && p.y <= box.h;
            if (alongX && (p.y == box.y || p.y == box.h)) {
                p.y = std::round(p.y);
            }
            if (alongY && (p.x == box.x || p.x == box.w)) {
                p.x = std::round(p.x);
            }
        }
    }
    // The list is a member reused from mesh to mesh, so it has to be left empty for the next call.
    moved.clear();
}

// A quad 32 pixels wide passes if it shows a 32 texel span, such as u from 0 to 0.0625 of a 512
// wide page, and starts on a whole pixel. One quad that fails decides for the whole mesh, since
// the sampling mode applies to the entire draw.
bool SdlRenderDevice::OneToOne(SDL_Texture* texture, const Mesh& mesh) {
    // Upright quads on whole pixels whose every pixel is one texel: sampled at texel centres, where
    // filtering changes nothing.
    if (!InQuads(mesh, quads)) {
        return false;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    for (size_t first : quads) {
        const SDL_Vertex* v = &vertices[first];
        if (!Upright(v)) {
            return false;
        }
        for (const SDL_Vertex* corner : {&v[0], &v[2]}) {
            if (!Whole(corner->position.x) || !Whole(corner->position.y) ||
                !Whole(corner->tex_coord.x * static_cast<float>(w)) ||
                !Whole(corner->tex_coord.y * static_cast<float>(h))) {
                return false;
            }
        }
        // Spans are compared without their sign, so a mirrored quad still counts as one to one.
        float columns = std::fabs(v[2].tex_coord.x - v[0].tex_coord.x) * static_cast<float>(w);
        float rows = std::fabs(v[2].tex_coord.y - v[0].tex_coord.y) * static_cast<float>(h);
        if (std::fabs(std::fabs(v[2].position.x - v[0].position.x) - columns) > 1e-3f ||
            std::fabs(std::fabs(v[2].position.y - v[0].position.y) - rows) > 1e-3f) {
            return false;
        }
    }
    return true;
}

// Runs over the quads twice: first to make sure all of them can be blitted, then to draw.
// Returning false halfway through the drawing would make DrawMesh draw the earlier quads again.
bool SdlRenderDevice::CopyQuads(SDL_Texture* texture, const Mesh& mesh) {
    // Textured meshes are made of quads, four corners and six indices each. Upright ones go through the
    // software renderer's blitter, many times faster than its triangle filler.
    if (!InQuads(mesh, quads)) {
        return false;
    }
    for (size_t first : quads) {
        const SDL_Vertex* v = &vertices[first];
        bool upright = Upright(v);
        // A blit has one colour and alpha for the whole copy, so corners of different colours need
        // the triangle path.
        bool oneColour = std::memcmp(&v[0].color, &v[1].color, sizeof(SDL_Color)) == 0 &&
                         std::memcmp(&v[0].color, &v[2].color, sizeof(SDL_Color)) == 0 &&
                         std::memcmp(&v[0].color, &v[3].color, sizeof(SDL_Color)) == 0;
        if (!upright || !oneColour) {
            return false;
        }
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    for (size_t first : quads) {
        const SDL_Vertex* v = &vertices[first];
        // Corners 0 and 2 are opposite.
        float x0 = v[0].position.x, y0 = v[0].position.y, x1 = v[2].position.x, y1 = v[2].position.y;
        float u0 = v[0].tex_coord.x, t0 = v[0].tex_coord.y, u1 = v[2].tex_coord.x, t1 = v[2].tex_coord.y;
        int flip = SDL_FLIP_NONE;
        // Mirrored only when position and texture run in opposite directions. From x 10 to 50 with
        // u from 1 to 0 is a flip; from x 50 to 10 with u from 1 to 0 is the same picture with its
        // corners listed the other way, and is not.
        if ((x1 < x0) != (u1 < u0)) {
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if ((y1 < y0) != (t1 < t0)) {
            flip |= SDL_FLIP_VERTICAL;
        }
        // The blitter cuts a destination's position and size to whole pixels apart, which opens a seam
        // between copies that meet between pixels. Each edge goes to the nearest whole pixel instead, so
        // copies that share an edge still share it and each covers the pixel centres it holds. Halves go the same
        // way on both sides of 0, so a copy as large as its picture stays a one-to-one copy, which the blitter
        // does without the stretch's passes.
        auto nearest = [](float edge) { return std::floor(edge + 0.5f); };
        // A copy from -10.5 to 10.5 goes to -10 and 11, still 21 wide. Rounding halves away from 0
        // would give -11 and 11, and stretch 21 texels over 22 pixels.
        float left = nearest(std::min(x0, x1)), right = nearest(std::max(x0, x1));
        float top = nearest(std::min(y0, y1)), bottom = nearest(std::max(y0, y1));
        // A quad from 10.6 to 11.4 has both edges go to 11, as it lies between the centres 10.5
        // and 11.5.
        if (right <= left || bottom <= top) {
            continue; // it holds no pixel centre
        }
        SDL_FRect dst{left, top, right - left, bottom - top};
        int sx = static_cast<int>(std::lround(std::min(u0, u1) * static_cast<float>(w)));
        int sy = static_cast<int>(std::lround(std::min(t0, t1) * static_cast<float>(h)));
        // At least one texel is taken each way. A quad that draws its colour from a single point
        // of the texture has equal coordinates at both ends, and an empty source would copy
        // nothing.
        SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::lround(std::max(u0, u1) * static_cast<float>(w))) - sx),
                     std::max(1, static_cast<int>(std::lround(std::max(t0, t1) * static_cast<float>(h))) - sy)};
        SDL_SetTextureColorMod(texture, v[0].color.r, v[0].color.g, v[0].color.b);
        SDL_SetTextureAlphaMod(texture, v[0].color.a);
        SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    // The modulation belongs to the texture and outlasts this call, so it is put back to neutral
    // for later draws.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// Takes ownership of the texture: from here on the table holds it until Release or the destructor
// destroys it. `part` names the memory tally it counts towards and is stored, so that Release can
// take the same bytes off the same tally.
TextureId SdlRenderDevice::Keep(SDL_Texture* texture, std::size_t DeviceMemory::*part) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureId id{nextTexture++};
    Held held{texture};
    held.part = part;
    held.bytes = TextureBytes(texture);
    Account(part, static_cast<std::ptrdiff_t>(held.bytes));
    textures[id.value] = held;
    return id;
}

// `bytes` is negative when memory is given back, hence the signed sum. The peaks only rise: a 1
// MiB page made and released leaves the current tally as it was but stays in the peak.
void SdlRenderDevice::Account(std::size_t DeviceMemory::*part, std::ptrdiff_t bytes) {
    memory.*part = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(memory.*part) + bytes);
    peak.*part = std::max(peak.*part, memory.*part);
    peakTotal = std::max(peakTotal, memory.Total());
}

// An unknown id is ignored, so releasing twice does no harm. The bytes taken off include the
// straight copy, because CopyStraight adds that to the entry.
void SdlRenderDevice::Release(TextureId texture) {
    auto it = textures.find(texture.value);
    if (it != textures.end()) {
        SDL_DestroyTexture(it->second.texture);
        if (it->second.straight != nullptr) {
            SDL_DestroyTexture(it->second.straight);
        }
        Account(it->second.part, -static_cast<std::ptrdiff_t>(it->second.bytes));
        textures.erase(it);
    }
}

TextureId SdlRenderDevice::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    // The pixels must be tightly packed, four bytes each: 64 by 64 needs 16384 bytes, and a
    // shorter span gives an empty id. The product is formed in size_t, where large sizes do not
    // overflow an int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return {};
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        Log::Warning(fmt::format("a texture was not made: {}", SDL_GetError()));
        return {};
    }
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    return Keep(texture, &DeviceMemory::textures);
}

TextureId SdlRenderDevice::CreateTarget(int width, int height) {
    if (width <= 0 || height <= 0 || SDL_RenderTargetSupported(renderer) != SDL_TRUE) {
        return {};
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        return {};
    }
    TextureId id = Keep(texture, &DeviceMemory::targets);
    // This has to follow Keep, which sets ordinary blending on every texture it takes. A renderer
    // that refuses the custom mode leaves `premultiplied` false, and that sends the target through
    // CopyStraight at its end.
    textures[id.value].premultiplied = SDL_SetTextureBlendMode(texture, PremultipliedBlend) == 0;
    if (!textures[id.value].premultiplied) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return id;
}

// Starts from full transparency and drops the opaque mark of an earlier use. On false the target
// being drawn into has not changed, so EndTarget is called only after true.
bool SdlRenderDevice::BeginTarget(TextureId target) {
    auto it = textures.find(target.value);
    if (it == textures.end() || SDL_SetRenderTarget(renderer, it->second.texture) != 0) {
        return false;
    }
    drawingInto = target.value;
    it->second.opaque = false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    return true;
}

bool SdlRenderDevice::BeginOpaqueTarget(TextureId target) {
    if (!BeginTarget(target)) {
        return false;
    }
    // Set after BeginTarget, which clears the mark. It spares EndTarget the slow read back to the
    // CPU and makes DrawMesh use the target itself.
    textures[target.value].opaque = true;
    return true;
}

// Redraws one area of a target and leaves the rest as it was, so several pictures can share a
// target. On false nothing has been cleared.
bool SdlRenderDevice::BeginTargetArea(TextureId target, const Rect& area) {
    // Only where the target blends premultiplied: a straight copy is made of a whole target at once.
    auto it = textures.find(target.value);
    if (it == textures.end() || !it->second.premultiplied || SDL_SetRenderTarget(renderer, it->second.texture) != 0) {
        return false;
    }
    drawingInto = target.value;
    it->second.opaque = false;
    SDL_Rect box{static_cast<int>(std::lround(area.min.x)), static_cast<int>(std::lround(area.min.y)),
                 static_cast<int>(std::lround(area.Size().x)), static_cast<int>(std::lround(area.Size().y))};
    SDL_RenderSetClipRect(renderer, &box); // what the picture's shapes reach beyond it stays out of its neighbours
    // Transparent black blended over old pixels would leave them as they are; with blending off
    // the fill replaces them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &box);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return true;
}

// CopyStraight reads from whichever target is bound, so it has to run before the switch back.
// Drawing returns to the frame and not to an earlier target, so targets do not nest.
void SdlRenderDevice::EndTarget() {
    auto it = textures.find(drawingInto);
    if (it != textures.end() && !it->second.premultiplied && !it->second.opaque) {
        CopyStraight(it->second);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    drawingInto = 0;
    SDL_SetRenderTarget(renderer, frameTexture);
}

// A width or height of 0 or less goes back to drawing on the window. Any old frame texture is
// dropped first, even when the size is the same, so its picture is lost. Call it between frames:
// the new texture is bound by the next BeginFrame.
void SdlRenderDevice::DrawFramesInto(int width, int height) {
    if (frameTexture != nullptr) {
        SDL_SetRenderTarget(renderer, nullptr);
        // The size is asked of the texture itself, so this has to come before it is destroyed.
        Account(&DeviceMemory::frame, -static_cast<std::ptrdiff_t>(TextureBytes(frameTexture)));
        SDL_DestroyTexture(frameTexture);
        frameTexture = nullptr;
        frameTextureSize = {};
    }
    if (width <= 0 || height <= 0) {
        return;
    }
    frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (frameTexture == nullptr) {
        Log::Warning(fmt::format("frames are drawn at the surface's first size: {}", SDL_GetError()));
        return;
    }
    frameTextureSize = {static_cast<float>(width), static_cast<float>(height)};
    Account(&DeviceMemory::frame, static_cast<std::ptrdiff_t>(TextureBytes(frameTexture)));
}

// Turns premultiplied pixels into straight ones, for renderers without the custom blend mode. The
// target must still be bound, and it is read whole, which is slow; opaque targets skip it for that
// reason.
void SdlRenderDevice::CopyStraight(Held& held) {
    int w = 0, h = 0;
    SDL_QueryTexture(held.texture, nullptr, nullptr, &w, &h);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        return; // drawn as it is: edges over transparency a little dark
    }
    for (size_t i = 0; i < pixels.size(); i += 4) {
        int a = pixels[i + 3];
        // Alpha 0 would divide by zero and has no colour to recover; alpha 255 would come out
        // unchanged.
        if (a > 0 && a < 255) {
            for (size_t c = 0; c < 3; ++c) {
                // Adding half of alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128
                // = 128. The limit catches colour that rounding left above its alpha: 130 at alpha
                // 128 would give 259.
                pixels[i + c] = static_cast<std::uint8_t>(std::min(255, (pixels[i + c] * 255 + a / 2) / a));
            }
        }
    }
    // Made on first use and then refilled, as a target keeps its size for life. Its bytes join
    // those of the target so that both leave the tally together.
    if (held.straight == nullptr) {
        held.straight = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (held.straight == nullptr) {
            return;
        }
        SDL_SetTextureBlendMode(held.straight, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(held.straight, SDL_ScaleModeLinear);
        std::size_t bytes = TextureBytes(held.straight);
        held.bytes += bytes;
        Account(held.part, static_cast<std::ptrdiff_t>(bytes));
    }
    SDL_UpdateTexture(held.straight, nullptr, pixels.data(), w * 4);
}

// The path string is the key, so a file changed on disk is not read again and two spellings of one
// path load twice. Unlike text, images do not age out in ForgetUnused.
TextureId SdlRenderDevice::LoadImage(const std::string& path) {
    if (auto it = images.find(path); it != images.end()) {
        return it->second;
    }
    TextureId id;
    if (SDL_Texture* texture = IMG_LoadTexture(renderer, path.c_str())) {
        id = Keep(texture, &DeviceMemory::images);
    } else {
        Log::Warning(fmt::format("image {} is not drawn: {}", path, IMG_GetError()));
    }
    images.emplace(path, id); // a failed path is remembered too, so it warns once
    return id;
}

Vec2 SdlRenderDevice::TextureSize(TextureId texture) const {
    auto it = textures.find(texture.value);
    int w = 0, h = 0;
    if (it != textures.end()) {
        SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The font belongs to the cache and may be closed by ForgetUnused, so callers ask again each frame
// instead of keeping the pointer. Asking marks it as used. A failure is remembered by face and not
// by size, so the warning does not come back for each size.
TTF_Font* SdlRenderDevice::Font(FontFace face, int pixelSize) {
    if (!fontsReady || missingFonts.count(face) != 0) {
        return nullptr;
    }
    auto key = std::pair(face, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) {
        it->second.lastFrame = frame;
        return it->second.font;
    }
    std::filesystem::path file = FindFontFile(face);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Warning(fmt::format("text in {} is not drawn: the font was not found or not read (install "
                                 "fonts-dejavu-core)",
                                 FontFileName(face)));
        missingFonts.insert(face);
        return nullptr;
    }
    fonts[key] = {font, frame};
    return font;
}

// Cached by file and size. It gives no warning on failure; the null stored for the file is simply
// returned from then on.
TTF_Font* SdlRenderDevice::FallbackFont(const std::filesystem::path& file, int pixelSize) {
    if (!fontsReady) {
        return nullptr;
    }
    auto key = std::pair(file.string(), pixelSize);
    if (auto it = fallbackFonts.find(key); it != fallbackFonts.end()) {
        it->second.lastFrame = frame;
        return it->second.font;
    }
    // A file that cannot be read is remembered as such and not tried again.
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    fallbackFonts[key] = {font, frame};
    return font;
}

// On a miss the text is rendered to a surface, placed on a shared page or else given its own
// texture, and cached. Failures are not cached, so the next call tries again. The image holds only
// while the entry lives: ask each frame, since a page's room may later go to other text.
TextImage SdlRenderDevice::Text(FontFace face, int pixelSize, std::string_view text) {
    if (text.empty() || pixelSize <= 0) {
        return {};
    }
    auto key = std::tuple(face, pixelSize, text);
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastFrame = frame;
        return it->second.image;
    }
    TTF_Font* font = Font(face, pixelSize);
    if (font == nullptr) {
        return {};
    }
    // The lookup key only views the caller's characters. This copy is moved into the stored key at
    // the end, so the entry does not depend on the caller's memory.
    std::string copy(text);
    SDL_Surface* surface = shaper.Render(font, face, pixelSize, copy);
    if (surface == nullptr) {
        return {};
    }
    CachedText cached;
    cached.image.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    cached.lastFrame = frame;
    if (!PutOnPage(surface, cached)) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (texture == nullptr) {
            SDL_FreeSurface(surface);
            return {};
        }
        cached.image.texture = Keep(texture, &DeviceMemory::text);
    }
    SDL_FreeSurface(surface);
    return texts.emplace(TextKey(face, pixelSize, std::move(copy)), cached).first->second.image;
}

// Returning false is no error: Text then makes a separate texture. With the border counted, the
// largest text that fits is 510 by 254 pixels.
bool SdlRenderDevice::PutOnPage(SDL_Surface* surface, CachedText& text) {
    int w = surface->w + 2 * TextBorderPixels;
    int h = surface->h + 2 * TextBorderPixels;
    if (w > TextPagePixels || h > TextPagePixels / 2) {
        return false;
    }
    size_t page = 0;
    std::optional<PackedArea> area;
    // The loop steps once more after finding room, so `page` ends one past the page used: room on
    // page 0 leaves it at 1. The new page branch adds 1 to match, and the decrement below corrects
    // both.
    for (; page < textPages.size() && !area; ++page) {
        if (textPages[page].texture) {
            area = textPages[page].packer.Place(w, h);
        }
    }
    if (!area) {
        // A page that ForgetUnused emptied keeps its place without a texture and is taken again
        // before the list grows.
        auto unused = std::find_if(textPages.begin(), textPages.end(), [](const TextPage& p) { return !p.texture; });
        if (unused == textPages.end() && textPages.size() >= MaxTextPages) {
            return false;
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 TextPagePixels, TextPagePixels);
        if (texture == nullptr) {
            return false;
        }
        // A new texture's contents are undefined until written, so the page is cleared whole
        // before filtering can reach unused parts.
        std::vector<std::uint32_t> clear(static_cast<size_t>(TextPagePixels) * TextPagePixels, 0);
        SDL_UpdateTexture(texture, nullptr, clear.data(), TextPagePixels * 4);
        if (unused == textPages.end()) {
            unused = textPages.insert(textPages.end(), TextPage{{}, ShelfPacker(TextPagePixels, 0)});
        }
        *unused = {Keep(texture, &DeviceMemory::text), ShelfPacker(TextPagePixels, 0)};
        area = unused->packer.Place(w, h);
        page = static_cast<size_t>(unused - textPages.begin()) + 1;
    }
    if (!area) {
        return false;
    }
    --page;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        // The area is handed back on failure; otherwise no cached text would own it and the page
        // could never become empty.
        textPages[page].packer.Free(*area);
        return false;
    }
    // The picture inside a clear border: the border overwrites whatever text had the room before.
    padded.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may be more than the width times four, so rows are stepped in
        // bytes and only then read as pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w,
                  padded.begin() + static_cast<std::ptrdiff_t>(y + TextBorderPixels) * w + TextBorderPixels);
    }
    SDL_UnlockSurface(argb);
    if (argb != surface) {
        SDL_FreeSurface(argb);
    }
    Held& held = textures[textPages[page].texture.value];
    SDL_Rect rect{area->x, area->y, w, h};
    if (SDL_UpdateTexture(held.texture, &rect, padded.data(), w * 4) != 0) {
        textPages[page].packer.Free(*area);
        return false;
    }
    float side = TextPagePixels;
    Vec2 from{static_cast<float>(area->x + TextBorderPixels), static_cast<float>(area->y + TextBorderPixels)};
    text.image.texture = textPages[page].texture;
    // The border is left out: 100 by 20 text placed at 0, 0 gets u from 1/512 to 101/512 and v
    // from 1/512 to 21/512.
    text.image.uv = {from / side, (from + text.image.size) / side};
    text.page = static_cast<int>(page);
    text.area = *area;
    return true;
}

// Makes no texture and caches no image, but Font marks the font as used, so one that is only
// measured with stays open.
Vec2 SdlRenderDevice::MeasureText(FontFace face, int pixelSize, std::string_view text) {
    TTF_Font* font = pixelSize > 0 ? Font(face, pixelSize) : nullptr;
    return shaper.Measure(font, face, pixelSize, text);
}

bool SdlRenderDevice::SaveScreenshot(const std::filesystem::path& file) {
    int w = static_cast<int>(frameSize.x), h = static_cast<int>(frameSize.y);
    if (frameTexture == nullptr) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::string problem;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        problem = std::strerror(errno);
    } else {
        // A band of rows at a time, each written on at once: the frame is never held whole beside the driver's.
        std::vector<std::uint8_t> band(static_cast<size_t>(std::max(w, 0)) * 4 * ScreenshotBandRows);
        auto read = [&](int top, int rows) {
            SDL_Rect area{0, top, w, rows};
            if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ABGR8888, band.data(), w * 4) != 0) {
                problem = SDL_GetError();
                return false;
            }
            return true;
        };
        if (!WritePngBands(out, w, h, ScreenshotBandRows, band.data(), read, problem)) {
            problem = problem.empty() ? "the picture was not written" : problem;
        }
        if (std::fclose(out) != 0 && problem.empty()) {
            problem = std::strerror(errno);
        }
        if (!problem.empty()) {
            std::filesystem::remove(file, ignored);
        }
    }
    if (!problem.empty()) {
        Log::Warning(fmt::format("no screenshot written to {}: {}", file.string(), problem));
        return false;
    }
    return true;
}

// The pixel is thrown away, as the call is made only for the wait, and a failed read is not
// reported.
void SdlRenderDevice::Finish() {
    // Reading a pixel back cannot return before the drawing before it is done.
    std::uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void SdlRenderDevice::EndFrame() {
    if (frameTexture != nullptr) {
        SDL_RenderFlush(renderer); // nothing shows a frame drawn into a texture
    } else {
        SDL_RenderPresent(renderer);
    }
    // Runs after the frame's draws are handed over, so a texture released here is no longer needed
    // by them. `frame` still has this frame's number, so what it used has age 0.
    ForgetUnused(KeepUnusedFrames);
}

// Text last used in frame 10 with 120 frames kept survives the end of frame 130 and goes at the
// end of 131. Passing 0 drops everything the current frame did not use.
void SdlRenderDevice::ForgetUnused(std::uint64_t keptFrames) {
    for (auto it = texts.begin(); it != texts.end();) {
        if (frame - it->second.lastFrame > keptFrames) {
            if (it->second.page >= 0) {
                TextPage& page = textPages[static_cast<size_t>(it->second.page)];
                page.packer.Free(it->second.area);
                if (page.packer.Empty()) { // a screen's text that no screen shows: its page goes too
                    Release(page.texture);
                    // The entry is reset but not erased from the list, because cached texts refer
                    // to their pages by index and those after it would shift.
                    page = {{}, ShelfPacker(TextPagePixels, 0)};
                }
            } else {
                Release(it->second.image.texture);
            }
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fonts.begin(); it != fonts.end();) {
        if (frame - it->second.lastFrame > keptFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fallbackFonts.begin(); it != fallbackFonts.end();) {
        // Null entries stay whatever their age: they are the record that a file could not be
        // opened, and dropping them would have it tried again.
        if (it->second.font != nullptr && frame - it->second.lastFrame > keptFrames) {
            TTF_CloseFont(it->second.font);
            it = fallbackFonts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
