/*
 * Loads a notification channel with its reminders from JSON and schedules them with the
 * notification service. Read fills the fields first; the setup methods then register the channel
 * and pass its record to the reminders, which build and send their own notifications.
 */
#include "Source/Notifications/HourlyNotificationChannel.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"

namespace Source::Notifications {

void HourlyNotificationChannel::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Require("id", id);
    fields.Require("channelName", channelName);
    fields.Read("description", description);
    fields.ReadEnum("importance", importance,
                    {{"None", Engine::NotificationImportance::None},
                     {"Low", Engine::NotificationImportance::Low},
                     {"Default", Engine::NotificationImportance::Default},
                     {"High", Engine::NotificationImportance::High}});
    // Emptied first so that reading again replaces the reminders instead of adding them a second
    // time.
    hourlyNotifications.clear();
    fields.ReadObjects("hourlyNotifications", [this](const Engine::JsonReader& row, std::size_t) {
        NotificationData reminder;
        reminder.Read(row);
        hourlyNotifications.push_back(std::move(reminder));
    });
}

void HourlyNotificationChannel::SetupChannelAndNotification() {
    // The order matters: this call cancels what is pending, so running it second would drop the
    // reminders just scheduled.
    SetupNotificationChannel();
    SetupNotifications();
    Engine::Log::Info("SetupNotificationChannel and SetupNotifications called");
}

void HourlyNotificationChannel::SetupNotificationChannel() {
    Engine::NotificationService::CancelAll();
    Engine::NotificationService::RegisterChannel(Record());
}

void HourlyNotificationChannel::SetupNotifications() {
    const Engine::NotificationChannel channel = Record();
    // Taken by reference because SetupNotification stores the channel and the built notification
    // in the reminder itself.
    for (NotificationData& reminder : hourlyNotifications) {
        reminder.SetupNotification(channel);
    }
}

} // namespace Source::Notifications
