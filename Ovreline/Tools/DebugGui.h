#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Renderer.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Ovreline::Tools {

/// A development overlay: any code posts a coloured line of text that stays listed for a while, drawn on screen
/// over everything (top-left, one line under the other, in posting order) while a main camera shows the scene.
/// The overlay is a component of its own object "Debug Gui", made in the active scene by the first post and
/// dying with that scene; the next post then makes a new one. Main thread only.
class DebugGui : public Engine::Renderer {
public:
    /// One posted line.
    struct DisplayInfo {
        DisplayInfo(std::string txt, double removalTime, Engine::Color c)
            : timeToRemove(removalTime), contents(std::move(txt)), color(c) {}

        double timeToRemove; ///< game-clock seconds; the line is live until the clock passes it
        std::string contents;
        Engine::Color color;

        bool operator==(const DisplayInfo&) const = default;
    };

    static constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1};

    /// Posts `contents` in grey for `duration` seconds.
    static void Print(std::string contents, float duration);
    /// Posts `contents` for this frame only.
    static void Print(std::string contents, Engine::Color displayColor);
    /// Posts `contents` until the game clock passes now + `duration` seconds (0: this frame only).
    static void Print(std::string contents, Engine::Color displayColor, float duration);

    /// Whether the overlay draws its lines: a development aid, off unless a developer turns it on (the game
    /// does when started with SKYVORA_DEBUG_OVERLAY=1). Lines are kept either way.
    static bool Shown();
    static void SetShown(bool shown);

    /// The live lines in posting order.
    const std::vector<DisplayInfo>& DisplayList() const { return displayList; }

    /// Drops the lines whose time has passed.
    void OnFrame() override;
    /// The main camera's view, so the overlay is drawn whenever the scene is.
    Engine::Rect GetBounds() const override;
    void Draw(Engine::DrawList& list, Engine::DrawPlacement at) const override;

private:
    static DebugGui& Instance();

    std::vector<DisplayInfo> displayList;
};

} // namespace Ovreline::Tools

/// 31 times the text's hash plus the colour's; the removal time does not count.
template <>
struct std::hash<Ovreline::Tools::DebugGui::DisplayInfo> {
    std::size_t operator()(const Ovreline::Tools::DebugGui::DisplayInfo& info) const noexcept {
        std::hash<float> channel;
        std::size_t color = channel(info.color.r);
        for (float c : {info.color.g, info.color.b, info.color.a}) {
            color = color * 31 + channel(c);
        }
        return 31 * std::hash<std::string>()(info.contents) + color;
    }
};
