#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Vec2.h"

namespace Engine {

/// The interface's one look: colours, shapes and sizes at the reference resolution, shared by the controls'
/// defaults and the factory so that every screen belongs to the same game.
struct UiLook {
    static constexpr Vec2 ReferenceLandscape{1920, 1080};
    static constexpr Vec2 ReferencePortrait{1080, 1920};
    static constexpr float SafeMargin = 32;

    static constexpr Color Primary = Color::FromRgb(0x2E7DF6);
    static constexpr Color Positive = Color::FromRgb(0x2EBD59);
    static constexpr Color Warning = Color::FromRgb(0xF5A623);
    static constexpr Color Danger = Color::FromRgb(0xE5484D);
    static constexpr Color Tokens = Color::FromRgb(0x8B5CF6);
    static constexpr Color Cash = Color::FromRgb(0xF2C14E);
    static constexpr Color TextDark = Color::FromRgb(0x1B2430);
    static constexpr Color TextLight = Color::FromRgb(0xFFFFFF);
    static constexpr Color TextMuted = Color::FromRgb(0x6B7685);
    static constexpr Color StarFilled = Color::FromRgb(0xFFC83D);
    static constexpr Color StarEmpty = Color::FromRgb(0xC9CED6);
    static constexpr Color CockpitPanel = Color::FromRgb(0x1A1F26);
    static constexpr Color Needle = Color::FromRgb(0xFF8A1F);
    /// Fields, tracks and wells on a white panel.
    static constexpr Color Well = Color::FromRgb(0xE9EDF2);

    /// Opaque, in the shade white at 96 % shows over a dimmed screen: what a panel covers need not be drawn.
    static constexpr Color Panel = Color::FromRgb(0xF8F8F8);
    static constexpr Color Backdrop = Color::FromRgb(0x000000, 0.55f);
    static constexpr float PanelRadius = 24;
    static constexpr float PanelPadding = 40;
    static constexpr Vec2 ShadowOffset{0, -10};
    static constexpr float ShadowBlur = 28;
    static constexpr Color Shadow = Color::FromRgb(0x0B1424, 0.28f);

    static constexpr float ButtonHeight = 96;
    /// How far a pressed button sinks; also the depth of its darker bottom edge (which it sinks into).
    static constexpr float PressedOffset = 4;
    static constexpr float ButtonEdge = 8;
    static constexpr float DisabledAlpha = 0.4f;
    /// A pressed control's face, multiplied in.
    static constexpr Color PressedTint{0.9f, 0.9f, 0.9f, 1};

    static constexpr float HeadingSize = 56;
    static constexpr float BodySize = 34;
    static constexpr float ButtonTextSize = 38;

    /// A colour a shade darker (the bottom edge of a button of that colour).
    static constexpr Color Darker(Color c, float factor = 0.78f) {
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    }
};

} // namespace Engine
