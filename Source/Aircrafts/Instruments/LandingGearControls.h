#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/VectorSprite.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <memory>

namespace Engine {
class Button;
class Image;
class SceneObject;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// The gear lever as two buttons (only the one that moves the gear shows) and its up and down lights; aircraft
/// with fixed gear show a plate instead.
class LandingGearControls : public Instrument {
public:
    static constexpr const char* OnGroundMessage = "CAN'T MOVE LANDING GEAR ON GROUND";
    static constexpr float OnGroundMessageSeconds = 0.5f;

    ::Engine::Ref<::Engine::Button> gearDownButton;
    ::Engine::Ref<::Engine::Button> gearUpButton;
    std::shared_ptr<const ::Engine::VectorSprite> indicatorOn;
    std::shared_ptr<const ::Engine::VectorSprite> indicatorOff;
    ::Engine::Ref<::Engine::Image> gearUpIndicator;
    ::Engine::Ref<::Engine::Image> gearDownIndicator;
    ::Engine::Ref<::Engine::SceneObject> noGearPanels;
    ::Engine::Ref<::Engine::SceneObject> gearsPanel;

    bool GearIsDown() const { return gearIsDown; }
    void SetGearDown(bool isDown);
    void OnGearDown();
    void OnGearUp();

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;

private:
    /// On the ground the lever only says so; true then.
    bool RefusedOnGround();
    bool GearOperational() const;
    /// Only the shown cockpit sounds.
    void PlayHydraulics();

    bool gearIsDown = true;
};

} // namespace Source::Aircrafts::Instruments
