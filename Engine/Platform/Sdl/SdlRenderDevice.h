#pragma once

#include "Engine/Render/RenderDevice.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Draws through an SDL renderer (not owned; it must outlive the device). Text with SDL_ttf and
/// the DejaVu fonts, images and screenshots with SDL_image.
class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* target);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    Vec2 OutputSize() const override { return frameSize * scale; }
    float PixelScale() const override { return scale; }
    void BeginFrame(Color clear) override;
    void DrawMesh(const Mesh& mesh, TextureId texture) override;
    TextureId LoadImage(const std::string& path) override;
    Vec2 TextureSize(TextureId texture) const override;
    TextImage Text(FontFace face, int pixelSize, std::string_view text) override;
    Vec2 MeasureText(FontFace face, int pixelSize, std::string_view text) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void EndFrame() override;

private:
    struct CachedText {
        TextImage image;
        std::uint64_t lastFrame = 0;
    };
    struct CachedFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastFrame = 0;
    };
    using TextKey = std::tuple<FontFace, int, std::string>;

    TTF_Font* Font(FontFace face, int pixelSize);
    /// Scales the drawn canvas down onto the screen, once per frame.
    void Resolve();
    TextureId Keep(SDL_Texture* texture);
    void Release(TextureId texture);

    SDL_Renderer* renderer;
    float scale = 1;
    Vec2 frameSize;
    SDL_Texture* canvas = nullptr; // the larger frame when scale > 1
    Vec2 canvasSize;
    bool resolved = true;
    bool fontsReady = false;
    std::uint64_t frame = 0;
    std::uint32_t nextTexture = 1;
    std::unordered_map<std::uint32_t, SDL_Texture*> textures;
    std::map<std::string, TextureId, std::less<>> images;
    std::map<TextKey, CachedText, std::less<>> texts;
    std::map<std::pair<FontFace, int>, CachedFont> fonts;
    std::set<FontFace> missingFonts;
    std::vector<SDL_Vertex> vertices;
};

} // namespace Engine
