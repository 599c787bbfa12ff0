#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Environment/Sky/SkyElement.h"

namespace Source::Environment::Sky {

/// Where across the screen an anchored element stands.
enum class ScreenAnchor { Center = 0, Left = 1, Right = 2 };

/// A sky element that moves an object to a place of its kind every late tick (after the camera has moved, so it
/// never trails it), once it has an aircraft.
class AnchoredSkyElement : public SkyElement {
public:
    ::Engine::Ref<::Engine::SceneObject> controlledTransform;
    ScreenAnchor anchor = ScreenAnchor::Center;
    ::Engine::Vec2 anchorOffset;

    void BeginPlay() override;
    /// The base, then placed at once.
    void Prepare(::Engine::Ref<Aircrafts::VehicleController> inAircraft) override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    virtual ::Engine::Vec2 GetElementPosition() const = 0;

    /// 0.5 centre, 0 left, 1 right.
    static float AnchorFraction(ScreenAnchor anchor);

protected:
    /// The world point of a screen point given in fractions of the screen, through the main camera.
    ::Engine::Vec2 ScreenFractionToWorld(::Engine::Vec2 fraction) const;
    void Place();
};

/// Pinned to the screen at its anchor and offset, in fractions of the screen (height from the middle).
class DynamicHeightSkyElement : public AnchoredSkyElement {
public:
    ::Engine::Vec2 GetElementPosition() const override;
};

/// Across the screen at its anchor, at a fixed world height.
class FixedHeightSkyElement : public AnchoredSkyElement {
public:
    float worldHeight = 35;
    ::Engine::Vec2 GetElementPosition() const override;
};

/// At the aircraft: ahead of it along its flight path by the offset's x, or at a fixed offset.
class AircraftAnchoredSkyElement : public AnchoredSkyElement {
public:
    bool followAircraftDirection = true;

    void BeginPlay() override;
    ::Engine::Vec2 GetElementPosition() const override;
};

} // namespace Source::Environment::Sky
