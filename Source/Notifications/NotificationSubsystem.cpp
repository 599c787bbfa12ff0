/*
 * Runs the permission exchange as a coroutine: a stored refusal ends it before any request is
 * made; otherwise it waits for the answer and then sets up the channel and its reminder, stores
 * the refusal, or leaves the settings as they were.
 */
#include "Source/Notifications/NotificationSubsystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Source/Tools/SettingsStore.h"

#include <fmt/format.h>

namespace Source::Notifications {

using Engine::NotificationPermission;

void NotificationSubsystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    fields.ReadAsset("hourlyNotificationChannel", hourlyNotificationChannel);
}

bool NotificationSubsystem::IsRefusal(NotificationPermission status) {
    return status == NotificationPermission::Denied || status == NotificationPermission::DeniedDontAskAgain ||
           status == NotificationPermission::NotificationsBlockedForApp;
}

Engine::Routine NotificationSubsystem::RequestAndScheduleNotifications() {
    if (Tools::SettingsStore::NotificationsDenied()) {
        co_return;
    }
    request = Engine::NotificationService::RequestPermission();
    // The routine's own shared pointer keeps the request alive across the suspensions, for the
    // waiting lambda and the status read below, whatever happens to the member meanwhile.
    const auto held = request;
    Engine::WaitWhile pending{[held] { return held->Status() == NotificationPermission::RequestPending; }};
    co_await pending;
    co_await Engine::WaitForNextFrame{};
    const NotificationPermission status = held->Status();
    request.reset();
    if (status == NotificationPermission::Allowed) {
        Tools::SettingsStore::SetNotificationsDenied(false);
        // The channel may be empty; the stored refusal is still cleared then, but nothing is
        // scheduled.
        if (hourlyNotificationChannel) {
            hourlyNotificationChannel->SetupChannelAndNotification();
        }
    } else if (IsRefusal(status)) {
        Tools::SettingsStore::SetNotificationsDenied(true);
    } else {
        // Not answered: nothing is stored, so that the next entry asks again.
        Engine::Log::Info(
            fmt::format("notification permission not answered ({}); asking again next time", static_cast<int>(status)));
    }
}

} // namespace Source::Notifications
