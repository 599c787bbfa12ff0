/*
 * Marks the aircraft as in cloud while it overlaps the cloud's trigger. Creation makes sure there
 * is a collider, begin-play stores the one on the cloud's own object, and the overlap handlers
 * pass the state to the aircraft's flight tracker. The first aircraft found is remembered, and
 * later events are judged against it.
 */
#include "Source/Environment/Cloud.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"

#include <cmath>

namespace Source::Environment {

namespace {

::Engine::Ref<Aircrafts::VehicleController> AircraftAbove(const ::Engine::Collider& collider) {
    // Searches from the collider's parent downwards, so the controller may sit on the parent or on
    // a sibling of the collider.
    const ::Engine::Ref<::Engine::SceneObject> parent = collider.GetSceneObject().GetParent();
    return parent ? parent->GetComponentInChildren<Aircrafts::VehicleController>() : nullptr;
}

} // namespace

void Cloud::OnCreated() {
    Actor::OnCreated();
    ::Engine::SceneObject& self = GetSceneObject();
    // An authored collider, even one on a child object, is kept as it is.
    if (self.GetComponentInChildren<::Engine::Collider>(true)) {
        return;
    }
    auto box = self.AddComponent<::Engine::BoxCollider>();
    box->SetTrigger(true);
    if (const auto drawing = self.GetComponentInChildren<::Engine::SpriteRenderer>(true)) {
        // The drawing's box in the cloud's own space.
        const ::Engine::Rect local = drawing->GetLocalBounds();
        const ::Engine::SceneObject& at = drawing->GetSceneObject();
        // Corners go from the drawing's space through the world into the cloud's space, so an
        // offset or scale between the two objects is accounted for.
        const ::Engine::Vec2 low = self.InverseTransformPoint(at.TransformPoint(local.min));
        const ::Engine::Vec2 high = self.InverseTransformPoint(at.TransformPoint(local.max));
        // A mirrored drawing can swap the corners, hence the absolute values: low (3, 1) and high
        // (-1, 2) give size 4 by 1 and offset (1, 1.5).
        box->SetSize({std::abs(high.x - low.x), std::abs(high.y - low.y)});
        box->SetOffset((low + high) * 0.5f);
    }
}

void Cloud::BeginPlay() {
    Actor::BeginPlay();
    cloudTriggerBox = GetSceneObject().GetComponent<::Engine::Collider>();
}

int Cloud::SizeX() const {
    if (!cloudTriggerBox) {
        return 0;
    }
    const auto box = cloudTriggerBox->Bounds();
    // Rounds down, so a width of 12.7 counts as 12.
    return static_cast<int>(std::floor(box.max.x - box.min.x));
}

void Cloud::OnOverlapBegin(::Engine::Collider& other) {
    if (aircraft || other.GetSceneObject().GetParentPointer() == nullptr) {
        return;
    }
    aircraft = AircraftAbove(other);
    if (aircraft && aircraft->FlightTracker()) {
        aircraft->FlightTracker()->SetInCloud(true);
    }
}

void Cloud::OnOverlapEnd(::Engine::Collider& other) {
    if (!aircraft || other.GetSceneObject().GetParentPointer() == nullptr) {
        return;
    }
    // Only the remembered aircraft clears the state; another one leaving changes nothing.
    if (AircraftAbove(other) == aircraft && aircraft->FlightTracker()) {
        aircraft->FlightTracker()->SetInCloud(false);
    }
}

} // namespace Source::Environment
