/*
 * Implements the two kinds of picker tile, which hold a sprite name or a colour and write it to
 * the game mode when tapped. SelectTap stores the value first and then raises the selection event,
 * because the listening panel reads the colour back from the game mode. A tap alone does not move
 * the marks; the panel does that through SetSelection.
 */
#include "Source/Ui/MainMenu/AirlineIconWidget.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Source::Ui::MainMenu {

namespace {

System::UiGameRef GameOf(const Ovreline::Core::Actor& actor) {
    const auto world = actor.GetWorld();
    return world ? System::UiGameRef(world->GetGameMode()) : System::UiGameRef();
}

} // namespace

void TileMarks::Set(bool isSelected) const {
    for (const auto& mark : {selected, tick}) {
        if (mark) {
            mark->SetActive(isSelected);
        }
    }
}

void AirlineIconWidget::LateBeginPlay() {
    Actor::LateBeginPlay();
    gameMode = GameOf(*this);
}

void AirlineIconWidget::SetIcon(const std::string& spriteName) {
    // Kept even without an image, because SelectTap stores this name.
    iconName = spriteName;
    if (icon) {
        icon->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(spriteName));
    }
}

void AirlineIconWidget::SelectTap() {
    // Looks the game mode up again in case none was available at LateBeginPlay.
    if (!gameMode) {
        gameMode = GameOf(*this);
    }
    if (gameMode) {
        gameMode->SetAirlineIcon(iconName);
    }
    AirlineIconSelectedEvent(Engine::Ref<AirlineIconWidget>(*this)).Call();
}

void AirlineIconWidget::SetSelection(bool isSelected) {
    TileMarks{selected, tick}.Set(isSelected);
}

std::string AirlineIconColorWidget::ColorCode(Engine::Color color) {
    const auto channel = [](float value) {
        // Rounded, not cut off: 0.5 scales to 127.5 and becomes 128, written as 80.
        const float scaled = std::round(value * 255.0f);
        // NaN fails both comparisons and ends up 0.
        return static_cast<unsigned>(scaled >= 255.0f ? 255.0f : (scaled > 0.0f ? scaled : 0.0f));
    };
    // Room for seven characters and the closing zero: red 1, green 0.5 and blue 0 give #FF8000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

void AirlineIconColorWidget::LateBeginPlay() {
    Actor::LateBeginPlay();
    gameMode = GameOf(*this);
}

void AirlineIconColorWidget::SetColor(Engine::Color swatch) {
    color = swatch;
    if (icon) {
        icon->SetColor(swatch);
    }
}

void AirlineIconColorWidget::SelectTap() {
    if (!gameMode) {
        gameMode = GameOf(*this);
    }
    if (gameMode) {
        gameMode->SetAirlineIconColor(ColorCode(color));
    }
    AirlineIconColorSelectedEvent(Engine::Ref<AirlineIconColorWidget>(*this)).Call();
}

void AirlineIconColorWidget::SetSelection(bool isSelected) {
    TileMarks{selected, tick}.Set(isSelected);
}

} // namespace Source::Ui::MainMenu
