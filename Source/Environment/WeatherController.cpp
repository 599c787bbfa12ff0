/*
 * Turns a weather profile into what is seen: rain or snow, clouds and a sky. SetupWeather goes
 * through these in order and stops early when the profile or the sky template is missing, leaving
 * in place what it has done so far. Layers and sky hang below scaled objects, so their local scale
 * is set to cancel the parent's.
 */
#include "Source/Environment/WeatherController.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/World.h"
#include "Source/Environment/Calendar.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/Environment/PrecipitationScroller.h"
#include "Source/Environment/WindScroller.h"

namespace Source::Environment {

namespace {

void SetLayerEnabled(const Engine::Ref<PrecipitationScroller>& layer, bool enabled) {
    if (!layer) {
        return;
    }
    // Before its late begin-play the tick is not registered yet and would start as authored.
    layer->ComponentTick().SetStartWithTickEnabled(enabled);
    // Covers a layer whose tick is already registered, which the start setting alone would not
    // stop.
    layer->SetEnableTick(enabled);
    layer->GetSceneObject().SetActive(enabled);
}

} // namespace

void WeatherController::SetRainEnabled(bool enabled) {
    SetLayerEnabled(rain, enabled);
}

void WeatherController::SetSnowEnabled(bool enabled) {
    SetLayerEnabled(snow, enabled);
}

void WeatherController::CompensateScale(Engine::SceneObject& object) const {
    const Engine::SceneObject* parent = object.GetParentPointer();
    const Engine::Vec2 scale = parent != nullptr ? parent->GetLossyScale() : Engine::Vec2{1, 1};
    // A parent scale of (2, 4) gives (0.5, 0.25), which multiplies out to 1 on both axes. A zero
    // on either axis cannot be cancelled, so the object keeps its own scale.
    if (scale.x != 0 && scale.y != 0) {
        object.SetLocalScale({1 / scale.x, 1 / scale.y});
    }
}

void WeatherController::SetupWeather(const WeatherInfo& weather, Engine::Ref<CloudMaker> clouds) {
    Engine::Log::Info("Weather setting up");
    cloudMaker = std::move(clouds);
    for (Engine::Component* layer :
         {static_cast<Engine::Component*>(rain.TryGet()), static_cast<Engine::Component*>(snow.TryGet()),
          static_cast<Engine::Component*>(windStreaks.TryGet())}) {
        if (layer != nullptr) {
            CompensateScale(layer->GetSceneObject());
        }
    }
    // Without a profile only the scales have been set; precipitation, clouds and sky stay as they
    // were.
    if (weather.profile == nullptr) {
        return;
    }
    switch (weather.profile->Precipitation()) {
    case Data::Precipitation::Rain:
        SetRainEnabled(true);
        SetSnowEnabled(false);
        break;
    case Data::Precipitation::Snow:
        SetRainEnabled(false);
        SetSnowEnabled(true);
        break;
    case Data::Precipitation::None:
        // Neither layer is touched here, so both keep the state they already have.
        break;
    }
    if (weather.profile->Coverage() != Data::CloudCoverage::Clear && cloudMaker) {
        cloudMaker->CreateClouds();
    }
    const std::string& skyName = weather.profile->GetSky(Calendar::Shared().TimeOfDay());
    const Engine::Template* skyTemplate = Engine::TemplateLibrary::Find(skyName);
    // The precipitation and clouds set up above remain; only the sky is left out.
    if (skyTemplate == nullptr) {
        Engine::Log::Warning("No sky template \"" + skyName + "\" for the weather " + weather.profile->GetName());
        return;
    }
    if (const auto world = GetWorld()) {
        Engine::SceneObject& parent = GetSceneObject();
        sky = world->SpawnActor<Sky::Skybox>(*skyTemplate, Engine::Ref<Engine::SceneObject>(parent));
        // Possible only after spawning, since it reads the scale of the parent the sky was given.
        CompensateScale(sky->GetSceneObject());
    }
}

} // namespace Source::Environment
