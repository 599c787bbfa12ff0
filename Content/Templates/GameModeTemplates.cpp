#include "Content/Templates/GameModeTemplates.h"

#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/GameMode.h"

namespace Content::Templates {

void RegisterGameModeTemplates() {
    Engine::TemplateLibrary::Register(
        Engine::Template("GameMode", [](Engine::SceneObject& root) { root.AddComponent<Ovreline::Core::GameMode>(); }));
}

} // namespace Content::Templates
