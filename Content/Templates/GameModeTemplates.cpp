#include "Content/Templates/GameModeTemplates.h"

#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/MapManager.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Ui/Flyers/FlyerManager.h"

namespace Content::Templates {

void RegisterGameModeTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(FlyerManagerTemplate, [](Engine::SceneObject& root) {
        root.AddComponent<Source::Ui::Flyers::FlyerManager>();
    }));
    Engine::TemplateLibrary::Register(Engine::Template(BaseGameModeTemplate, [](Engine::SceneObject& root) {
        auto mode = root.AddComponent<Source::System::BaseGameMode>();
        mode->flyerManager = Ovreline::Core::ActorTemplate<Source::Ui::Flyers::FlyerManager>(
            *Engine::TemplateLibrary::Find(FlyerManagerTemplate));
        mode->aircraftData = Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary");
        mode->mapManager = Engine::Resources::Load<Source::Data::MapManager>("MapManager");
    }));
}

} // namespace Content::Templates
