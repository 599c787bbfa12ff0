/*
 * Scrolls, raises and sinks the layers of a parallax backdrop and swaps its images between two
 * cities. BeginPlay takes the route and shows the departure images; LateBeginPlay then prepares
 * the layers, filling the material lists and resting heights that ticking relies on. The half-way
 * event raises changeBackgroundImages, which hides every layer in UpdateLayer until ProcessTick
 * finds the near or far object deep enough. It then swaps the images and drops the flag, so the
 * layers may rise again.
 */
#include "Source/Environment/TerrainBackgroundScroller.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MathTools.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/VectorSpriteRegistry.h"

#include <algorithm>
#include <cmath>

namespace Source::Environment {

namespace {

void ShowSprite(const std::vector<Engine::Ref<Engine::SpriteRenderer>>& renderers, const std::string& name) {
    auto sprite = Engine::VectorSpriteRegistry::Shared().Find(name);
    // An unknown name leaves the renderers with the sprite they already show.
    if (!sprite) {
        Engine::Log::Warning("no background drawing named \"" + name + "\"");
        return;
    }
    for (const auto& renderer : renderers) {
        if (renderer) {
            renderer->SetSprite(sprite);
        }
    }
}

} // namespace

const ITerrainBackgroundFlight* TerrainBackgroundScroller::Flight() const {
    auto gameMode = GetGameMode<Ovreline::Core::Actor>();
    // Null when there is no game mode or it lacks this interface; UpdateLayer then takes the air
    // speed as 0 and skips the water and city checks.
    return dynamic_cast<const ITerrainBackgroundFlight*>(gameMode.TryGet());
}

TerrainBackgroundScroller::TerrainBackgroundScroller() {
    ComponentTick().SetStartWithTickEnabled(true);
}

void TerrainBackgroundScroller::BeginPlay() {
    ActorComponent::BeginPlay();
    mainCam = Engine::Camera::Main();
    const auto* flight = Flight();
    selectedTrack = flight != nullptr ? flight->SelectedDirection() : nullptr;
    if (selectedTrack) {
        ShowCitySprites(selectedTrack->DepartureCity());
    }
    Aircrafts::Tracking::Events::PastHalfWayEvent::Register(*this, &TerrainBackgroundScroller::HandlePastHalfWay);
    subscribed = true;
}

void TerrainBackgroundScroller::OnDestroyed() {
    ActorComponent::OnDestroyed();
    // Destruction can come without a begin-play, and then there is nothing to unregister.
    if (subscribed) {
        Aircrafts::Tracking::Events::PastHalfWayEvent::Unregister(*this, &TerrainBackgroundScroller::HandlePastHalfWay);
        subscribed = false;
    }
}

void TerrainBackgroundScroller::HandlePastHalfWay(const Aircrafts::Tracking::Events::PastHalfWayEvent& event) {
    (void)event;
    OnPastHalfWay();
}

void TerrainBackgroundScroller::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    for (TerrainLayer& layer : terrainElements) {
        layer.Prepare();
        if (selectedTrack && selectedTrack->DepartureCity()) {
            layer.UpdateCity(selectedTrack->DepartureCity()->CitySize());
        }
        Engine::Log::Info("Prepare and Update City in the LateBeginPlay");
    }
}

void TerrainBackgroundScroller::OnPastHalfWay() {
    for (TerrainLayer& layer : terrainElements) {
        if (selectedTrack && selectedTrack->ArrivalCity()) {
            layer.UpdateCity(selectedTrack->ArrivalCity()->CitySize());
        }
    }
    changeBackgroundImages = true;
}

void TerrainBackgroundScroller::ShowCitySprites(const std::shared_ptr<Data::CityData>& city) {
    if (!city) {
        return;
    }
    ShowSprite(nearBackground, city->BackgroundNearSprite());
    ShowSprite(farBackground, city->BackgroundFarSprite());
}

void TerrainBackgroundScroller::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    const auto* flight = Flight();
    const float step = Engine::Time::FixedDelta();
    // Looked for again on each tick until a main camera exists; until then the layers keep their
    // x.
    if (!mainCam) {
        mainCam = Engine::Camera::Main();
    }
    for (TerrainLayer& layer : terrainElements) {
        UpdateLayer(layer, flight, step);
    }
    // Sinking layers never quite reach their target, so the images change once they are deep enough, not exactly
    // at a depth: a layer already sunk below it over water would otherwise keep the background hidden for good.
    if (changeBackgroundImages) {
        // Either object is enough: near at -10 is past -9.75 and starts the swap even with far at
        // -12. At least one must be set, or the flag stays up and the layers stay hidden.
        const bool nearDown = near && near->GetLocalPosition().y <= NearSwapY;
        const bool farDown = far && far->GetLocalPosition().y <= FarSwapY;
        if (nearDown || farDown) {
            if (selectedTrack) {
                ShowCitySprites(selectedTrack->ArrivalCity());
            }
            changeBackgroundImages = false;
        }
    }
}

void TerrainBackgroundScroller::UpdateLayer(TerrainLayer& layer, const ITerrainBackgroundFlight* flight, float step) {
    if (!layer.layerTransform) {
        return;
    }
    // A pending swap hides the layer whatever the flight says; the checks below can only hide it
    // further, never show it.
    bool shown = !changeBackgroundImages;
    if (flight != nullptr) {
        shown = shown && !flight->IsAboveWater() && !flight->HasLandedInWater();
        if (layer.isCityLayer) {
            shown = shown && flight->IsApproachingAnyCity();
        }
    }
    Engine::SceneObject& object = *layer.layerTransform;
    Engine::Vec2 at = object.GetLocalPosition();
    if (mainCam) {
        const Engine::Vec2 camera = mainCam->GetSceneObject().GetPosition();
        const Engine::SceneObject* parent = object.GetParentPointer();
        // The position set below is local, so the camera's world x is first brought into the
        // parent's space. Only x is taken; y belongs to the rising and sinking.
        at.x = parent != nullptr ? parent->InverseTransformPoint(camera).x : camera.x;
    }
    if (shown) {
        // Covers a share of the remaining gap, fast at first and then slower. With a 0.02 s step
        // the share is 0.014, so a layer at -20 bound for 0 moves to -19.72. The clamp keeps a
        // long step from overshooting.
        at.y += (layer.DefaultYPosition - at.y) * std::clamp(step * 0.7f, 0.0f, 1.0f);
    } else {
        at.y += (HiddenY - at.y) * std::clamp(step * layer.aboveWaterVanishingSpeed, 0.0f, 1.0f);
    }
    object.SetLocalPosition(at);

    const float airSpeed = flight != nullptr ? flight->AirSpeed() : 0.0f;
    // A larger maxScrollSpeed makes a slower, more distant layer: air speed 10 over 50 gives 0.2
    // repeats a second.
    layer.ScrollSpeedX = layer.maxScrollSpeed != 0 ? airSpeed / layer.maxScrollSpeed : 0.0f;
    if (flight != nullptr && flight->IsTurned()) {
        layer.ScrollSpeedX = -layer.ScrollSpeedX;
    }
    // Wrapped to stay within one repeat: at 0.2 a second and a 0.02 s step, 0.999 becomes 0.003.
    layer.MoveX = Engine::MathTools::Modulo1(layer.ScrollSpeedX * step + layer.MoveX);
    layer.MoveY = Engine::MathTools::Modulo1(layer.ScrollSpeedY * step + layer.MoveY);
    static const int offsetId = Engine::Material::PropertyToId(Engine::SpriteRenderer::OffsetProperty);
    for (const auto& material : layer.MaterialInstance) {
        material->SetVector(offsetId, {layer.MoveX, layer.MoveY, 0, 0});
    }
}

} // namespace Source::Environment
