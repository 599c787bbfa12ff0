#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Data/RouteDirection.h"
#include "Source/Environment/ITerrainBackgroundFlight.h"
#include "Source/Environment/TerrainLayer.h"

#include <memory>
#include <vector>

namespace Source::Environment {

/// The parallax background behind the terrain strip: the departure city's hills and skyline follow the camera,
/// scroll with the air speed, sink away over water and rise again; past half way they sink once more and come
/// back with the arrival city's images. The flight is the world's game mode, seen as an ITerrainBackgroundFlight.
class TerrainBackgroundScroller : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the "TerrainBackground" template in Content/Templates/TerrainBackground.cpp.
    std::vector<TerrainLayer> terrainElements;
    Engine::Ref<Engine::SceneObject> near;
    Engine::Ref<Engine::SceneObject> far;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> nearBackground;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> farBackground;

    Engine::Ref<Engine::Camera> mainCam;
    std::shared_ptr<Data::RouteDirection> selectedTrack;
    bool changeBackgroundImages = false;

    /// Local heights the layers sink towards while hidden, and the depths at which the near or the far object
    /// has sunk far enough out of sight for the images to change.
    static constexpr float HiddenY = -20;
    static constexpr float NearSwapY = -9.75f;
    static constexpr float FarSwapY = -14.75f;

    /// Ticks from its late begin-play on.
    TerrainBackgroundScroller();

    void BeginPlay() override;
    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// The flight passed half way (PastHalfWayEvent, heard from begin-play to destruction): the skylines take the
    /// arrival city's size and the images change once the layers have sunk.
    void OnPastHalfWay();

protected:
    void OnDestroyed() override;

private:
    void HandlePastHalfWay(const Aircrafts::Tracking::Events::PastHalfWayEvent& event);

    const ITerrainBackgroundFlight* Flight() const;
    void ShowCitySprites(const std::shared_ptr<Data::CityData>& city);
    void UpdateLayer(TerrainLayer& layer, const ITerrainBackgroundFlight* flight, float step);

    bool subscribed = false;
};

} // namespace Source::Environment
