#pragma once

#include "Engine/Data/DataAsset.h"
#include "Engine/Device/NotificationService.h"
#include "Source/Notifications/NotificationData.h"

#include <string>
#include <vector>

namespace Source::Notifications {

/// The game's one reminder channel and its reminders, in scheduling order
/// (Content/Data/Notifications/HourlyNotificationChannel.json).
class HourlyNotificationChannel : public Engine::DataAsset {
public:
    std::string id;
    std::string channelName;
    Engine::NotificationImportance importance = Engine::NotificationImportance::Default;
    std::string description;
    std::vector<NotificationData> hourlyNotifications;

    void Read(const Engine::JsonReader& fields) override;

    /// Cancels every notification of the game, registers the channel, then schedules every reminder afresh.
    void SetupChannelAndNotification();
    void SetupNotificationChannel();
    void SetupNotifications();

private:
    Engine::NotificationChannel Record() const { return {id, channelName, description, importance}; }
};

} // namespace Source::Notifications
