#include "Content/Templates/SkyTemplates.h"

#include "Content/Scenes/PlaceSprite.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Environment/Sky/Skybox.h"

#include <string>

namespace Content::Templates {

namespace {

// Wider than the longest strip (196 tiles of 83 m from 838 m left of the origin) and from below the sea to
// above the highest flight.
constexpr Engine::Vec2 SkyCentre{7800, 250};
constexpr Engine::Vec2 SkySize{18000, 800};

} // namespace

void RegisterSkyTemplates() {
    for (const char* name : SkyTemplates) {
        Engine::TemplateLibrary::Register(Engine::Template(name, [sky = std::string(name)](Engine::SceneObject& root) {
            root.AddComponent<Source::Environment::Sky::Skybox>();
            Scenes::PlaceSprite(Engine::VectorSpriteRegistry::Shared(), sky, "Sky", SkyCentre, SkySize,
                                Engine::Ref<Engine::SceneObject>(root));
        }));
    }
}

} // namespace Content::Templates
