#include "Source/Environment/WeatherController.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/World.h"
#include "Source/Environment/Calendar.h"
#include "Source/Environment/CloudMaker.h"

namespace Source::Environment {

void WeatherController::SetupWeather(const WeatherInfo& weather, Engine::Ref<CloudMaker> clouds) {
    Engine::Log::Info("Weather setting up");
    cloudMaker = std::move(clouds);
    if (weather.profile == nullptr) {
        return;
    }
    if (weather.profile->Coverage() != Data::CloudCoverage::Clear && cloudMaker) {
        cloudMaker->CreateClouds();
    }
    const std::string& skyName = weather.profile->GetSky(Calendar::Shared().TimeOfDay());
    const Engine::Template* skyTemplate = Engine::TemplateLibrary::Find(skyName);
    if (skyTemplate == nullptr) {
        Engine::Log::Warning("No sky template \"" + skyName + "\" for the weather " + weather.profile->GetName());
        return;
    }
    if (const auto world = GetWorld()) {
        Engine::SceneObject& parent = GetSceneObject();
        sky = world->SpawnActor<Sky::Skybox>(*skyTemplate, Engine::Ref<Engine::SceneObject>(parent));
        // The sky is authored in world metres; the strip under which it hangs is scaled.
        const Engine::Vec2 scale = parent.GetLossyScale();
        if (scale.x != 0 && scale.y != 0) {
            sky->GetSceneObject().SetLocalScale({1 / scale.x, 1 / scale.y});
        }
    }
}

} // namespace Source::Environment
