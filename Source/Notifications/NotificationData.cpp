/*
 * Turns one reminder's JSON fields into a notification due some hours from now. The overload
 * taking a channel stores it before building and sending, because SendNotification uses the stored
 * channel's id.
 */
#include "Source/Notifications/NotificationData.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Device/Clock.h"

#include <chrono>

namespace Source::Notifications {

void NotificationData::Read(const Engine::JsonReader& fields) {
    fields.Require("title", title);
    fields.Require("description", description);
    fields.Require("notificationID", notificationID);
    fields.Require("hoursInterval", hoursInterval);
    fields.Read("shouldAutoCancel", shouldAutoCancel);
    fields.Read("LargeIconID", LargeIconID);
}

void NotificationData::SetupNotification(const Engine::NotificationChannel& channel) {
    hourBasedChannel = channel;
    SetupNotification();
}

void NotificationData::SetupNotification() {
    // Starts from a blank notification so that nothing from an earlier setup remains.
    notification = Engine::Notification{};
    notification.title = title;
    notification.text = description;
    notification.largeIcon = LargeIcon;
    notification.autoCancel = shouldAutoCancel;
    // An interval of 24 gives 86,400 seconds from the moment of this call, so setting up again
    // pushes the reminder back. The cast is needed because a duration in double does not convert
    // to whole clock ticks by itself.
    notification.fireTime = Engine::Clock::Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                       std::chrono::duration<double, std::ratio<3600>>(hoursInterval));
    const Engine::NotificationStatus status = Engine::NotificationService::Status(notificationID);
    // A pending notification with this id is withdrawn before the new one is sent, and an unknown
    // status is treated as if it were pending. Other statuses are left alone.
    if (status == Engine::NotificationStatus::Scheduled || status == Engine::NotificationStatus::Unknown) {
        Engine::NotificationService::Cancel(notificationID);
    }
    SendNotification();
}

void NotificationData::SendNotification() {
    Engine::NotificationService::Send(notification, hourBasedChannel.id, notificationID);
    Engine::Log::Info("Scheduling Notification = " + title);
}

} // namespace Source::Notifications
