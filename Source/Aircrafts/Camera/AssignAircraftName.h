#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/Camera/IAirlineLivery.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class SpriteRenderer;
class TextRenderer;
} // namespace Engine
namespace Source::Data {
class AirlineIconsData;
}

namespace Source::Aircrafts::Camera {

/// Paints the player's airline name on the fuselage and its icon, in its colour, on the tail. The name reads left
/// to right whichever way the aircraft faces.
class AssignAircraftName : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft template.
    std::shared_ptr<Data::AirlineIconsData> iconsData;
    ::Engine::Ref<::Engine::TextRenderer> callSign;
    ::Engine::Ref<::Engine::SpriteRenderer> airlineIcon;

    void BeginPlay() override;
    void OnLateFrame() override;

private:
    float restScaleX = 1;
};

} // namespace Source::Aircrafts::Camera
