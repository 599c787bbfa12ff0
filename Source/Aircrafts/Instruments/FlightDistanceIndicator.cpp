/*
 * Draws the trip as shares of the level's width laid on the straight line from trackStart to
 * trackEnd. PrepareInstrument takes the tracker, LateBeginPlay the translated miles text and the
 * flip event, and UpdateSettings places the marks that stay put: both airports and the landing
 * icon. ProcessTick then moves the aircraft's mark and rewrites the miles when their number
 * changes. Until a tracker is set, neither the airports nor the aircraft are placed. The
 * snapDistance flag is shared by mark and miles, so both turn coarse or precise together.
 */
#include "Source/Aircrafts/Instruments/FlightDistanceIndicator.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Data/CityData.h"
#include "Source/Data/RouteDirection.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/UnitConversions.h"

#include <fmt/format.h>

namespace Source::Aircrafts::Instruments {

namespace {

using ::Engine::MathTools::Clamp01;
using Tools::NumberToStringCache;
using FlippedEvent = Tracking::Events::VehicleFlippedEvent;

// Searched for and cut out by hand in MilesText, so the translation is never parsed as a format
// string and other braces in it are harmless.
constexpr std::string_view Placeholder = "{0}";

} // namespace

FlightDistanceIndicator::FlightDistanceIndicator() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Tick);
    ComponentTick().SetStartWithTickEnabled(true);
}

void FlightDistanceIndicator::PrepareInstrument(BodyControlModule& bodyControlModule,
                                                InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    if (auto controller = bodyControlModule.GetVehicleController()) {
        tracker = controller->FlightTracker();
        // Coarse steps hold until UpdateSettings finds a flight and reads its enhancements.
        snapDistance = true;
    }
}

void FlightDistanceIndicator::LateBeginPlay() {
    Instrument::LateBeginPlay();
    FlippedEvent::Register(*this, &FlightDistanceIndicator::VehicleFlipped);
    subscribed = true;
    translatedMiles = ::Engine::TranslationService::Instance().GetTranslation("MILES TRIP");
    // No count of miles still to fly is negative, so the next tick writes the label with the text
    // just fetched.
    shownMiles = -1;
}

void FlightDistanceIndicator::OnDestroyed() {
    // Only an instrument that got as far as LateBeginPlay has registered.
    if (subscribed) {
        FlippedEvent::Unregister(*this, &FlightDistanceIndicator::VehicleFlipped);
        subscribed = false;
    }
    Instrument::OnDestroyed();
}

void FlightDistanceIndicator::UpdateSettings() {
    const auto controller = Bcm() ? Bcm()->GetVehicleController() : ::Engine::Ref<VehicleController>();
    const IAircraftFlight* flight = controller ? controller->Flight() : nullptr;
    if (flight == nullptr) {
        return;
    }
    // Set ahead of the level checks below, so the aid takes effect even when the level has no
    // bounds yet.
    snapDistance = !flight->Enhancements().WithPreciseDistance();
    if (auto direction = flight->Direction()) {
        if (departureAirportLabel && direction->DepartureCity()) {
            departureAirportLabel->SetText(direction->DepartureCity()->CityName());
        }
        if (arrivalAirportLabel && direction->ArrivalCity()) {
            arrivalAirportLabel->SetText(direction->ArrivalCity()->CityName());
        }
    }
    const auto level = flight->AbsoluteLevelBounds();
    // The width divides every share below; a level without width leaves the marks where they are.
    if (!level || !tracker || level->Size().x <= 0) {
        return;
    }
    const float left = level->Min().x;
    const float width = level->Size().x;
    // Share of the level's width: in a level from -100 to 300, x = 0 gives (0 + 100) / 400 = 0.25.
    auto rate = [&](float x) { return (x - left) / width; };
    const ::Engine::Bounds& departure = tracker->DepartureAirportBounds;
    const ::Engine::Bounds& arrival = tracker->ArrivalAirportBounds;
    if (departureAirportIndicator) {
        SetAirportIndicatorPosition(departureAirportIndicator->GetRectTransform(), rate(departure.Min().x));
        // The fill is a share of the whole line: an airport 40 wide in a level 400 wide fills 0.1
        // of it.
        departureAirportIndicator->SetFillAmount(departure.Size().x / width);
    }
    if (arrivalAirportIndicator) {
        SetAirportIndicatorPosition(arrivalAirportIndicator->GetRectTransform(), rate(arrival.Min().x));
        arrivalAirportIndicator->SetFillAmount(arrival.Size().x / width);
    }
    if (landingIcon) {
        // Uses the arrival airport's centre, where the indicators above start from the left edge.
        SetAirportIndicatorPosition(*landingIcon, rate(arrival.center.x));
    }
}

::Engine::Vec2 FlightDistanceIndicator::GetPositionOnLine(float rate) const {
    if (!trackStart || !trackEnd) {
        return {};
    }
    const ::Engine::Vec2 start = trackStart->GetAnchoredPosition();
    // Clamping keeps a mark on the line for positions outside the level. From x = 20 to x = 220, a
    // rate of 0.25 gives 70.
    return start + (trackEnd->GetAnchoredPosition() - start) * Clamp01(rate);
}

void FlightDistanceIndicator::SetTransformAnchoredX(::Engine::RectTransform& rect, float x) {
    // Keeps the height set in the layout; only the x moves.
    rect.SetAnchoredPosition({x, rect.GetAnchoredPosition().y});
}

void FlightDistanceIndicator::SetAirportIndicatorPosition(::Engine::RectTransform& rect, float rate) const {
    SetTransformAnchoredX(rect, GetPositionOnLine(rate).x);
}

std::string FlightDistanceIndicator::MilesText(float remaining, bool snap, const std::string& translated) {
    float miles = remaining;
    if (snap) {
        // With 12.4 remaining, 12.4 / 5 = 2.48 rounds to 2 and gives 10; without snapping the same
        // distance shows 12.
        miles = 5.0f * static_cast<float>(NumberToStringCache::ToNearestInt(miles / 5.0f));
    }
    const auto at = translated.find(Placeholder);
    if (at == std::string::npos) {
        return translated;
    }
    const auto& digits = *NumberToStringCache::GetFormattedFor(NumberToStringCache::ToNearestInt(miles), "{0:00}");
    return fmt::format("{}{}{}", std::string_view(translated).substr(0, at), digits,
                       std::string_view(translated).substr(at + Placeholder.size()));
}

void FlightDistanceIndicator::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    if (!tracker) {
        return;
    }
    // Where the aircraft is along the level, as the airports' marks are placed: over an airport it stands on it.
    const float progress = Clamp01(tracker->CurrentProgress());
    if (progressIndicator && trackStart && trackEnd) {
        const ::Engine::Vec2 start = trackStart->GetAnchoredPosition();
        const ::Engine::Vec2 end = trackEnd->GetAnchoredPosition();
        float x = start.x + (end.x - start.x) * progress;
        if (snapDistance) {
            // Steps of 10 layout units, so 87 becomes 90. Only x is stepped; the height below
            // follows the exact progress.
            x = 10.0f * static_cast<float>(NumberToStringCache::ToNearestInt(x / 10.0f));
        }
        progressIndicator->SetAnchoredPosition({x, start.y + (end.y - start.y) * progress});
    }
    if (totalMilesDisplay) {
        const float remaining = Tools::UnitConversions::ScaleDistanceToPseudoMiles(tracker->GetFlightDistance() -
                                                                                   tracker->TravelledDistance());
        // Only a changed number builds its text; the frames between reuse the label's.
        const float stepped =
            snapDistance ? 5.0f * static_cast<float>(NumberToStringCache::ToNearestInt(remaining / 5.0f)) : remaining;
        // Repeats the rounding inside MilesText, so the comparison is made on the number the label
        // shows. Change both together, or the label may miss an update or be rebuilt for nothing.
        const int miles = NumberToStringCache::ToNearestInt(stepped);
        if (miles != shownMiles) {
            shownMiles = miles;
            totalMilesDisplay->SetText(MilesText(remaining, snapDistance, translatedMiles));
        }
    }
}

// Each flip adds a half turn to the rotation the mark already has, so two flips bring it back to
// where it pointed.
void FlightDistanceIndicator::VehicleFlipped(const FlippedEvent& event) {
    (void)event;
    if (progressIndicator) {
        auto& object = progressIndicator->GetSceneObject();
        object.SetLocalRotation(object.GetLocalRotation() + 180);
    }
}

} // namespace Source::Aircrafts::Instruments
