#pragma once

#include "Engine/Platform/Sdl/SdlTextShaper.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/ShelfPacker.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Draws through an SDL renderer (not owned; it must outlive the device). Text with SDL_ttf and
/// the DejaVu fonts, images and screenshots with SDL_image. Render targets hold premultiplied colour; where
/// the renderer cannot blend that (software), a finished target is copied back to straight alpha once, unless it was
/// drawn opaque all over.
class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* target);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    Vec2 OutputSize() const override { return frameSize; }
    Vec2 NextOutputSize() const override;
    void BeginFrame(Color clear) override;
    void DrawMesh(const Mesh& mesh, TextureId texture) override;
    TextureId LoadImage(const std::string& path) override;
    Vec2 TextureSize(TextureId texture) const override;
    TextImage Text(FontFace face, int pixelSize, std::string_view text) override;
    Vec2 MeasureText(FontFace face, int pixelSize, std::string_view text) override;
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    TextureId CreateTarget(int width, int height) override;
    bool BeginTarget(TextureId target) override;
    bool BeginOpaqueTarget(TextureId target) override;
    bool BeginTargetArea(TextureId target, const Rect& area) override;
    void EndTarget() override;
    void ReleaseTexture(TextureId texture) override { Release(texture); }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void EndFrame() override;
    void Finish() override;
    void LetGoOfUnused() override { ForgetUnused(0); }
    bool PrefersGeometry() const override { return !software; }
    DeviceMemory Memory() const override { return memory; }
    DeviceMemory PeakMemory() const override { return peak; }
    std::size_t PeakMemoryTotal() const override { return peakTotal; }

    /// Draws every frame into a texture of `width` x `height` pixels rather than the renderer's own surface,
    /// for a surface that cannot take a new size (offscreen EGL); zeros go back to the surface.
    void DrawFramesInto(int width, int height);
    /// The size frames are drawn at when they go into a texture of their own; zeros otherwise.
    Vec2 FrameTextureSize() const { return frameTextureSize; }

private:
    struct CachedText {
        TextImage image;
        std::uint64_t lastFrame = 0;
        int page = -1; // the text page it is on, or -1 when the texture is its own
        PackedArea area;
    };
    /// Text images side by side on one texture: a screen of labels then goes to the renderer as one draw.
    struct TextPage {
        TextureId texture;
        ShelfPacker packer;
    };
    struct CachedFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastFrame = 0;
    };
    using TextKey = std::tuple<FontFace, int, std::string>;

    struct Held {
        SDL_Texture* texture = nullptr;
        SDL_Texture* straight = nullptr; ///< a target's copy in straight alpha, where premultiplied cannot blend
        bool premultiplied = false;      ///< a target drawn with premultiplied blending
        bool opaque = false;             ///< a target last drawn opaque in every pixel: straight as it is
        bool nearest = false;            ///< sampled without filtering
        std::size_t DeviceMemory::*part = nullptr;
        std::size_t bytes = 0; ///< both textures' pixels
    };

    /// Lets go of text and fonts no frame has used for more than `keptFrames` frames.
    void ForgetUnused(std::uint64_t keptFrames);
    TTF_Font* Font(FontFace face, int pixelSize);
    /// A fallback font file at a size, kept like the faces' fonts; null when it cannot be read.
    TTF_Font* FallbackFont(const std::filesystem::path& file, int pixelSize);
    /// Copies the rendered text onto a text page; false when no page has room (or can be made).
    bool PutOnPage(SDL_Surface* surface, CachedText& text);
    TextureId Keep(SDL_Texture* texture, std::size_t DeviceMemory::*part);
    /// Counts `bytes` more (or fewer) of `part`.
    void Account(std::size_t DeviceMemory::*part, std::ptrdiff_t bytes);
    void Release(TextureId texture);
    /// Draws a mesh of upright quads of one colour each as copies; false (nothing drawn) when it is not one.
    void SnapRectangles(const Mesh& mesh);
    bool OneToOne(SDL_Texture* texture, const Mesh& mesh);
    bool CopyQuads(SDL_Texture* texture, const Mesh& mesh);
    /// The target's pixels back in straight alpha, as a texture of their own.
    void CopyStraight(Held& held);

    SDL_Renderer* renderer;
    Vec2 frameSize;
    SDL_Texture* frameTexture = nullptr; // where frames go instead of the surface, when set
    Vec2 frameTextureSize;
    bool fontsReady = false;
    bool software = false;
    std::uint64_t frame = 0;
    std::uint32_t nextTexture = 1;
    std::uint32_t drawingInto = 0; // the target being drawn, 0 for the frame
    std::unordered_map<std::uint32_t, Held> textures;
    std::map<std::string, TextureId, std::less<>> images;
    std::map<TextKey, CachedText, std::less<>> texts;
    std::vector<TextPage> textPages;
    std::vector<std::uint32_t> padded; // a text image with its clear border, on its way to a page
    std::map<std::pair<FontFace, int>, CachedFont> fonts;
    std::set<FontFace> missingFonts;
    std::map<std::pair<std::string, int>, CachedFont> fallbackFonts;
    SdlTextShaper shaper{
        [this](const std::filesystem::path& file, int pixelSize) { return FallbackFont(file, pixelSize); }};
    std::vector<SDL_Vertex> vertices;
    std::vector<size_t> quads;    // the first corner of each quad of a textured mesh
    std::vector<SDL_FRect> moved; // rectangles put on whole pixels, their edges before
    DeviceMemory memory;
    DeviceMemory peak;
    std::size_t peakTotal = 0;
};

} // namespace Engine
