/*
 * Fills the aircraft's label and tail icon from the running game mode at begin-play, then checks
 * on late frames that the label is not mirrored. The livery is read once, so a later change of
 * airline is not picked up here. A game mode without the livery interface leaves text and icon as
 * they were, while the mirror check goes on.
 */
#include "Source/Aircrafts/Camera/AssignAircraftName.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/AirlineIconsData.h"

#include <cmath>

namespace Source::Aircrafts::Camera {

void AssignAircraftName::BeginPlay() {
    ActorComponent::BeginPlay();
    if (callSign) {
        restScaleX = std::abs(callSign->GetSceneObject().GetLocalScale().x);
    }
    const auto world = GetWorld();
    const auto mode = world ? world->GetGameMode() : ::Engine::Ref<Ovreline::Core::GameMode>();
    const auto* airline = mode ? dynamic_cast<const IAirlineLivery*>(mode.Get()) : nullptr;
    if (airline == nullptr) {
        return;
    }
    if (callSign) {
        callSign->text = airline->AirlineName().value_or("");
    }
    if (airlineIcon && iconsData) {
        airlineIcon->SetSprite(
            ::Engine::VectorSpriteRegistry::Shared().Find(iconsData->GetIconByName(airline->AirlineIcon())));
        airlineIcon->SetColor(iconsData->GetColorByCode(airline->AirlineIconColor().value_or("")));
    }
}

void AssignAircraftName::OnLateFrame() {
    if (!callSign) {
        return;
    }
    // The aircraft flies flipped by a scale x of −1, which would mirror the letters: the label turns back.
    ::Engine::SceneObject& label = callSign->GetSceneObject();
    const ::Engine::Vec2 world = label.GetLossyScale();
    const ::Engine::Vec2 local = label.GetLocalScale();
    // Comparing signs separates the parents' flip from the label's own. With a parent at -1 and a
    // label at 1 the label becomes -1; next frame the signs still differ, so it stays there.
    const bool mirrored = (world.x < 0) != (local.x < 0);
    const float wanted = mirrored ? -restScaleX : restScaleX;
    if (local.x != wanted) {
        label.SetLocalScale({wanted, local.y});
    }
}

} // namespace Source::Aircrafts::Camera
