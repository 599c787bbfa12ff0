#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Ovreline/Core/Actor.h"
#include "Source/System/IUiGame.h"

#include <string>

namespace Source::Ui::MainMenu {

/// The selection marks of an icon or colour tile.
struct TileMarks {
    Engine::Ref<Engine::SceneObject> selected, tick;
    void Set(bool isSelected) const;
};

/// One icon of the icon picker: a tap makes its sprite the airline's icon.
class AirlineIconWidget : public Ovreline::Core::Actor {
public:
    Engine::Ref<Engine::SceneObject> selected, tick;
    Engine::Ref<Engine::Image> icon;

    void LateBeginPlay() override;
    /// Shows the sprite of that name.
    void SetIcon(const std::string& spriteName);
    const std::string& IconName() const { return iconName; }
    void SelectTap();
    void SetSelection(bool isSelected);

private:
    std::string iconName;
    System::UiGameRef gameMode;
};

/// One colour of the icon picker: a tap makes its swatch the airline's icon colour.
class AirlineIconColorWidget : public Ovreline::Core::Actor {
public:
    Engine::Ref<Engine::SceneObject> selected, tick;
    Engine::Ref<Engine::Image> icon;

    /// "#" and the six upper-case hexadecimal digits of the colour, each channel rounded and clamped to 0..255.
    static std::string ColorCode(Engine::Color color);

    void LateBeginPlay() override;
    void SetColor(Engine::Color color);
    Engine::Color SwatchColor() const { return color; }
    void SelectTap();
    void SetSelection(bool isSelected);

private:
    Engine::Color color = Engine::Color::White();
    System::UiGameRef gameMode;
};

} // namespace Source::Ui::MainMenu
