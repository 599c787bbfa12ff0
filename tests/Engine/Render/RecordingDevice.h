/*
 * A render device for tests that draws nothing: calls are stored in public lists, and answers
 * follow fixed rules that a test can work out beforehand. A test sets the switches, lets a
 * renderer run against the device and then reads the lists. They grow from frame to frame, since
 * BeginFrame replaces only the clear colour, so a test that wants a single frame takes a new
 * device or empties them.
 */
#pragma once

#include "Engine/Render/RenderDevice.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tests {

/// A render device that keeps what it was asked to draw. Images load unless their path contains
/// "missing"; text is half an em wide per byte.
class RecordingDevice : public Engine::RenderDevice {
public:
    struct Batch {
        // A copy, so the record stays as it was if the caller reuses its mesh.
        Engine::Mesh mesh;
        Engine::TextureId texture;
    };
    struct TextRequest {
        Engine::FontFace face;
        int pixelSize;
        std::string text;
    };

    // In units before scaling; OutputSize multiplies it, so a scale of 2 reports 2560 by 1440.
    Engine::Vec2 size{1280, 720};
    float scale = 1;
    bool makesTextures = false; // pictures made from pixels (discs, shadows) get ids from 200 on
    std::uint32_t texturesMade = 0;
    Engine::Color cleared;
    std::vector<Batch> batches;
    std::vector<TextRequest> texts;

    Engine::Vec2 OutputSize() const override { return size * scale; }
    float PixelScale() const override { return scale; }
    void BeginFrame(Engine::Color clear) override { cleared = clear; }
    void DrawMesh(const Engine::Mesh& mesh, Engine::TextureId texture) override { batches.push_back({mesh, texture}); }
    Engine::TextureId LoadImage(const std::string& path) override {
        // Every image that loads shares the id 7, so batches of different images cannot be told
        // apart by texture.
        return path.find("missing") == std::string::npos ? Engine::TextureId{7} : Engine::TextureId{};
    }
    Engine::Vec2 TextureSize(Engine::TextureId) const override { return {64, 32}; }
    Engine::TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override {
        // The counter moves only when a texture is made, so ids have no gaps. CreateTarget comes
        // through here too and draws from the same numbers.
        return makesTextures ? Engine::TextureId{200 + texturesMade++} : Engine::TextureId{};
    }
    // Targets: made when makesTextures; drawn into whole, or in parts only when drawsIntoAreas.
    bool drawsIntoAreas = true;
    bool prefersGeometry = false;
    bool PrefersGeometry() const override { return prefersGeometry; }
    struct TargetDraw {
        Engine::TextureId target;
        // Empty when the whole target was begun.
        std::optional<Engine::Rect> area;
        bool opaque = false;
    };
    std::vector<TargetDraw> targetDraws;
    std::vector<Engine::TextureId> released;
    Engine::TextureId CreateTarget(int, int) override { return CreateTexture(0, 0, {}); }
    bool BeginTarget(Engine::TextureId target) override {
        // Recorded before the answer, so an entry appears even when makesTextures is off and the
        // call reports failure.
        targetDraws.push_back({target, std::nullopt});
        return makesTextures;
    }
    bool BeginOpaqueTarget(Engine::TextureId target) override {
        targetDraws.push_back({target, std::nullopt, true});
        return makesTextures;
    }
    bool BeginTargetArea(Engine::TextureId target, const Engine::Rect& area) override {
        // A refused area leaves no entry, unlike the refusals that makesTextures causes.
        if (!drawsIntoAreas) {
            return false;
        }
        targetDraws.push_back({target, area});
        return makesTextures;
    }
    void ReleaseTexture(Engine::TextureId texture) override { released.push_back(texture); }
    Engine::TextImage Text(Engine::FontFace face, int pixelSize, std::string_view text) override {
        // Stored first, as the id is taken from the new count: the first text gets 101. The same
        // text asked for twice gets two ids. At size 20, "abc" measures 30 by 20.
        texts.push_back({face, pixelSize, std::string(text)});
        return {{100 + static_cast<std::uint32_t>(texts.size())},
                {static_cast<float>(text.size()) * pixelSize * 0.5f, static_cast<float>(pixelSize)}};
    }
    Engine::Vec2 MeasureText(Engine::FontFace, int pixelSize, std::string_view text) override {
        // Must stay the same formula as in Text, or layout and drawn text would disagree.
        // Measuring leaves no entry in texts.
        return {static_cast<float>(text.size()) * pixelSize * 0.5f, static_cast<float>(pixelSize)};
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    void EndFrame() override {}
};

} // namespace Tests
