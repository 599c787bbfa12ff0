#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"

#include <deque>
#include <optional>
#include <string>

namespace Source::Ui::InFlight {

/// The in-flight message strip. It turns the aircraft's events into their messages (the take-off, a landing, a
/// refused flip, a crash the landing autopilot turned into a set-down) and shows those and the screens' messages
/// one after another, each rising by `moveDistance` as it fades in (1 s),
/// staying its display time and rising half as far again as it fades out (0.33 s), all in game time. A message
/// asked for again while it is on screen is dropped.
class InFlightNotifications : public Ovreline::Core::Actor {
public:
    /// A message waiting or on screen.
    struct Notification {
        std::string message;
        float displayTime = 0;
    };

    static constexpr float FadeInSeconds = 1;
    static constexpr float FadeOutSeconds = 0.33f;

    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::CanvasGroup> textCanvas;
    Engine::Ref<Engine::Label> text;
    float moveDistance = 60; ///< layout units

    void BeginPlay() override;

    /// The message on screen now (fading in, staying or fading out); none at rest.
    const std::optional<Notification>& CurrentlyDisplayed() const { return currentlyDisplayedEvent; }
    bool NotificationsRunning() const { return notificationsRunning; }
    std::size_t Queued() const { return notifications.size(); }

protected:
    void OnDestroyed() override;

private:
    void OnNotificationRequested(const InFlightNotificationEvent& hook);
    void OnTakeOff(const Aircrafts::Tracking::Events::TakeOffEvent& event);
    void OnLanded(const Aircrafts::Tracking::Events::LandedEvent& event);
    void OnFlipRefused(const Aircrafts::Tracking::Events::FlipRefusedEvent& event);
    void OnCrashAverted(const Aircrafts::Tracking::Events::CrashAvertedEvent& event);
    void Show(std::string message, float displayTime);
    void SetTransparency(float alpha);
    void SetTextPosition(Engine::Vec2 position);
    Engine::Vec2 TextPosition() const;
    static Engine::Routine ProcessNotificationQueue(Engine::Ref<InFlightNotifications> strip);
    static Engine::Routine ShowMessage(Engine::Ref<InFlightNotifications> strip, std::string message);
    static Engine::Routine HideMessage(Engine::Ref<InFlightNotifications> strip);

    std::deque<Notification> notifications;
    bool notificationsRunning = false;
    std::optional<Notification> currentlyDisplayedEvent;
    Engine::RoutineHandle queueRoutine;
};

} // namespace Source::Ui::InFlight
