/*
 * Queues short messages and plays them on a single label. Events and requests all go through Show,
 * which starts one queue routine if none is running; that routine fades each message in, holds it
 * and fades it out before taking the next. The routines are static and hold a reference to the
 * strip, which they test again after waiting, because the strip can be destroyed in between.
 */
#include "Source/Ui/InFlight/InFlightNotifications.h"

#include "Engine/Localisation/TranslationService.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Ovreline/Tools/RoutineJobs.h"

#include <algorithm>

namespace Source::Ui::InFlight {

namespace {

namespace Events = Aircrafts::Tracking::Events;

// How near to 1 a fade's sample must come to count as finished.
constexpr float DoneWithin = 1e-5f;
constexpr float FlightNoticeSeconds = 0.2f;
constexpr float WarningNoticeSeconds = 0.25f;

} // namespace

void InFlightNotifications::BeginPlay() {
    Actor::BeginPlay();
    InFlightNotificationEvent::Register(*this, &InFlightNotifications::OnNotificationRequested);
    Events::TakeOffEvent::Register(*this, &InFlightNotifications::OnTakeOff);
    Events::LandedEvent::Register(*this, &InFlightNotifications::OnLanded);
    Events::FlipRefusedEvent::Register(*this, &InFlightNotifications::OnFlipRefused);
    Events::CrashAvertedEvent::Register(*this, &InFlightNotifications::OnCrashAverted);
    // Keeps the label invisible until the first message fades in.
    SetTransparency(0);
}

void InFlightNotifications::OnDestroyed() {
    Actor::OnDestroyed();
    InFlightNotificationEvent::Unregister(*this, &InFlightNotifications::OnNotificationRequested);
    Events::TakeOffEvent::Unregister(*this, &InFlightNotifications::OnTakeOff);
    Events::LandedEvent::Unregister(*this, &InFlightNotifications::OnLanded);
    Events::FlipRefusedEvent::Unregister(*this, &InFlightNotifications::OnFlipRefused);
    Events::CrashAvertedEvent::Unregister(*this, &InFlightNotifications::OnCrashAverted);
    Ovreline::Tools::RoutineJobs::StopJob(queueRoutine);
}

void InFlightNotifications::OnNotificationRequested(const InFlightNotificationEvent& hook) {
    Show(hook.Message, hook.DisplayTime);
}

void InFlightNotifications::OnTakeOff(const Events::TakeOffEvent&) {
    Show("TAKEOFF", FlightNoticeSeconds);
}

void InFlightNotifications::OnLanded(const Events::LandedEvent&) {
    Show("TOUCHDOWN", FlightNoticeSeconds);
}

void InFlightNotifications::OnFlipRefused(const Events::FlipRefusedEvent&) {
    Show("NO FLIP HERE", WarningNoticeSeconds);
}

void InFlightNotifications::OnCrashAverted(const Events::CrashAvertedEvent&) {
    Show("OOPSI!", WarningNoticeSeconds);
}

void InFlightNotifications::Show(std::string message, float displayTime) {
    // Compares the term alone, not the display time, and only with the message on screen. Two
    // equal requests made while another message shows are both queued and play one after the
    // other.
    if (currentlyDisplayedEvent && currentlyDisplayedEvent->message == message) {
        return;
    }
    notifications.push_back({std::move(message), displayTime});
    // A running routine looks at the queue again after each message and finds this one itself; a
    // second routine would write to the same label at the same time.
    if (!notificationsRunning) {
        queueRoutine = Ovreline::Tools::RoutineJobs::StartJob(ProcessNotificationQueue(*this));
    }
}

void InFlightNotifications::SetTransparency(float alpha) {
    if (textCanvas) {
        textCanvas->SetAlpha(alpha);
    }
}

Engine::Vec2 InFlightNotifications::TextPosition() const {
    const auto rect = text ? text->GetSceneObject().GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->GetAnchoredPosition() : Engine::Vec2{};
}

void InFlightNotifications::SetTextPosition(Engine::Vec2 position) {
    if (const auto rect = text ? text->GetSceneObject().GetComponent<Engine::RectTransform>() : nullptr) {
        rect->SetAnchoredPosition(position);
    }
}

Engine::Routine InFlightNotifications::ProcessNotificationQueue(Engine::Ref<InFlightNotifications> strip) {
    strip->notificationsRunning = true;
    while (strip && !strip->notifications.empty()) {
        strip->currentlyDisplayedEvent = strip->notifications.front();
        strip->notifications.pop_front();
        // A local copy, so the display time can still be read after a wait during which the strip
        // may have gone.
        const Notification shown = *strip->currentlyDisplayedEvent;
        co_await ShowMessage(strip, shown.message);
        co_await Engine::WaitForSeconds{shown.displayTime};
        co_await HideMessage(strip);
    }
    if (strip) {
        // Cleared only when the queue is empty, so until then the last message counts as on
        // screen; afterwards the same term can be shown again.
        strip->currentlyDisplayedEvent.reset();
        strip->notificationsRunning = false;
    }
}

Engine::Routine InFlightNotifications::ShowMessage(Engine::Ref<InFlightNotifications> strip, std::string message) {
    if (!strip) {
        co_return;
    }
    strip->SetTransparency(0);
    if (strip->text) {
        // Translated when its turn comes, not when queued, so it uses the translation in force at
        // that moment.
        strip->text->SetText(Engine::TranslationService::Instance().GetTranslation(message));
    }
    // The previous message left the label at the end of its rise, so each one starts again from
    // the origin.
    strip->SetTextPosition({0, 0});
    const Engine::Vec2 target{0, strip->moveDistance};
    Ovreline::Tools::Interpolator fade(FadeInSeconds);
    fade.StartFade01(true);
    while (strip) {
        const float s = fade.Sample();
        if (std::abs(1 - s) < DoneWithin) {
            break;
        }
        // Eases out: the rise is fast at first and slows towards the end, while the alpha follows
        // s evenly. Halfway, s = 0.5 gives e = 0.75, so with a distance of 60 the text stands at
        // 45 with alpha 0.5.
        const float e = std::clamp(1 - (1 - s) * (1 - s), 0.0f, 1.0f);
        strip->SetTransparency(s);
        strip->SetTextPosition(target * e);
        co_await Engine::WaitForNextFrame{};
    }
    // The loop leaves before drawing its last sample, so the exact end values are set here.
    if (strip) {
        strip->SetTextPosition(target);
        strip->SetTransparency(1);
    }
}

Engine::Routine InFlightNotifications::HideMessage(Engine::Ref<InFlightNotifications> strip) {
    if (!strip) {
        co_return;
    }
    strip->SetTransparency(1);
    const Engine::Vec2 start = strip->TextPosition();
    // Continues upwards from where the text stands: with a distance of 60 it goes from 60 to 90.
    const Engine::Vec2 end = start + Engine::Vec2{0, strip->moveDistance * 0.5f};
    Ovreline::Tools::Interpolator fade(FadeOutSeconds);
    fade.StartFade01(true);
    while (strip) {
        const float s = fade.Sample();
        if (std::abs(1 - s) < DoneWithin) {
            break;
        }
        // Eases in, the reverse of the showing: slow at first, then faster. At s = 0.5, e is 0.25,
        // so the text is at 67.5 on its way from 60 to 90, with alpha 0.5.
        const float e = std::clamp(s * s, 0.0f, 1.0f);
        strip->SetTransparency(1 - s);
        strip->SetTextPosition(start + (end - start) * e);
        co_await Engine::WaitForNextFrame{};
    }
    if (strip) {
        strip->SetTextPosition(end);
        // Ends fully transparent, so nothing remains visible once the queue has run out.
        strip->SetTransparency(0);
    }
}

} // namespace Source::Ui::InFlight
