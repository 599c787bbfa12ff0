#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Environment/Cloud.h"

#include <vector>

namespace Source::Aircrafts {
class IAircraftFlight;
}

namespace Source::Environment {

/// Places the flight's clouds once, edge to edge along the level at the weather's cloud altitude, with gaps the
/// coverage decides. The flight's mode spawns it and hands it the flight.
class CloudMaker : public Ovreline::Core::Actor {
public:
    // Set by the "CloudMaker" template in Content/Templates/CloudTemplates.cpp.
    std::vector<Ovreline::Core::ActorTemplate<Cloud>> clouds;

    /// The flight whose weather and level bounds the clouds follow.
    void SetFlight(::Engine::Ref<Aircrafts::IAircraftFlight> running) { flight = std::move(running); }

    /// From the bounds' minimum x truncated toward zero, while x is below the truncated maximum: a random cloud,
    /// then its width and a gap of 100..399 m (Overcast) or 20..100 m (Cloudy). Clear skies, a flight without
    /// bounds (or inverted ones) and a maker without cloud templates (logged once) place none.
    void CreateClouds();
    /// A clone of one of the templates, each as likely; empty without templates.
    ::Engine::Ref<Cloud> GetRandomCloud();

    const std::vector<::Engine::Ref<Cloud>>& PlacedClouds() const { return placed; }

private:
    ::Engine::Ref<Aircrafts::IAircraftFlight> flight;
    std::vector<::Engine::Ref<Cloud>> placed;
    bool reportedNoTemplates = false;
};

} // namespace Source::Environment
