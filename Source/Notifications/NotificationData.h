#pragma once

#include "Engine/Device/NotificationService.h"

#include <cstdint>
#include <string>

namespace Engine {
class JsonReader;
}

namespace Source::Notifications {

/// One authored reminder: its texts, its id (scheduling under the same id replaces the earlier one) and how many
/// hours after scheduling it fires.
class NotificationData {
public:
    std::string title;
    std::string description;
    bool shouldAutoCancel = true;
    std::int32_t notificationID = 0;
    float hoursInterval = 24;
    /// Authored, not read: the large icon is always LargeIcon.
    std::string LargeIconID;

    static constexpr const char* LargeIcon = "icon_large";

    void Read(const Engine::JsonReader& fields);
    /// Keeps the channel, then schedules the reminder at local now + its hours, in place of what its id held.
    void SetupNotification(const Engine::NotificationChannel& channel);
    void SetupNotification();
    void SendNotification();

    const Engine::Notification& LastNotification() const { return notification; }

private:
    Engine::NotificationChannel hourBasedChannel;
    Engine::Notification notification;
};

} // namespace Source::Notifications
