#pragma once

#include "Engine/Device/NotificationService.h"
#include "Engine/Loop/Routine.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/Notifications/HourlyNotificationChannel.h"

#include <memory>

namespace Source::Notifications {

/// Asks for the permission to post notifications and, when given, schedules the authored reminders again from now.
/// A refusal (Denied, DeniedDontAskAgain, NotificationsBlockedForApp) is stored in the save's settings
/// ("NotificationsDenied") and ends every later request; a request left unanswered (NotRequested, or any other
/// status) stores nothing and schedules nothing, so the next entry to the map asks again. The main-map command
/// queue runs it on every entry; leaving the map stops the routine, the flag unchanged.
class NotificationSubsystem : public Ovreline::Core::Subsystems::WorldSubsystem {
public:
    /// Authored (Content/Data/NotificationSubsystem.json).
    std::shared_ptr<HourlyNotificationChannel> hourlyNotificationChannel;

    void Read(const Engine::JsonReader& fields) override;

    /// The whole exchange as a routine on the main thread: it never times out while the request is pending.
    Engine::Routine RequestAndScheduleNotifications();

    /// A status the player refused with.
    static bool IsRefusal(Engine::NotificationPermission status);

private:
    std::shared_ptr<const Engine::NotificationService::PermissionRequest> request;
};

} // namespace Source::Notifications
