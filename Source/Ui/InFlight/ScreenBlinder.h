#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/System/IScreenFade.h"

#include <functional>

namespace Source::System {
class FlightGameModeBase;
}

namespace Source::Ui::InFlight {

enum class BlinderMode { OutOfBounds = 0, OnDemandTimed = 1 };

/// A full-screen cover. Out of bounds, it darkens with the aircraft's distance beyond the level's edge (fully at
/// the outer limit) and vanishes at once when the aircraft is back inside. On demand, it runs timed fades on
/// game time.
class ScreenBlinder : public Ovreline::Core::Actor, public System::IScreenFade {
public:
    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::CanvasGroup> blinderPanel; ///< alpha 0 invisible, 1 full cover
    BlinderMode mode = BlinderMode::OutOfBounds;

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// Fades from clear to full cover over `duration` game seconds (ease-in), then runs `whenDone`. Only in
    /// OnDemandTimed mode; otherwise warns and does nothing.
    void StartFadeOut(float duration, std::function<void()> whenDone) override;
    /// Fades from full cover to clear; OnDemandTimed only, as StartFadeOut.
    void StartFadeIn(float duration);

    float Transparency() const { return blinderPanel ? blinderPanel->GetAlpha() : 0.0f; }

protected:
    void OnDestroyed() override;

private:
    void OnOutOfBounds(const Aircrafts::Tracking::Events::VehicleOutOfBoundsEvent& hook);
    void SetTransparency(float value);
    bool StartDemandedFade(float duration, float start, float end, std::function<void()> whenDone);
    static Engine::Routine HandleDemandFade(Engine::Ref<ScreenBlinder> blinder, float duration, float start, float end,
                                            std::function<void()> whenDone);

    Engine::Ref<System::FlightGameModeBase> gameMode;
    Engine::RoutineHandle runningDemandedFade;
};

} // namespace Source::Ui::InFlight
