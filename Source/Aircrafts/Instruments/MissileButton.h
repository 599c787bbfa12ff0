#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/ShootingBaseClass.h"

namespace Engine {
class Label;
}

namespace Source::Aircrafts::Instruments {

/// Held, a missile leaves whenever the cannon has one ready; until then the button shows the whole seconds left
/// and cannot be pressed.
class MissileButton : public ShootingBaseClass {
public:
    ::Engine::Ref<::Engine::Label> timerText;
    ::Engine::Ref<::Engine::Button> fireButton;

    void Shoot() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void UpdateDisplay();
};

} // namespace Source::Aircrafts::Instruments
