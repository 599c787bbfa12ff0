/*
 * Awaits the notification request as one step and logs before and after it; with a null subsystem
 * both lines are logged and nothing is requested.
 */
#include "Source/CommandSystem/ScheduleNotificationsCommand.h"

#include "Engine/Core/Log.h"

namespace Source::CommandSystem {

Engine::Routine ScheduleNotificationsCommand::Schedule(Engine::Ref<Notifications::NotificationSubsystem> subsystem) {
    Engine::Log::Info("Scheduling notifications");
    if (subsystem) {
        co_await subsystem->RequestAndScheduleNotifications();
    }
    Engine::Log::Info("Done scheduling notifications");
}

} // namespace Source::CommandSystem
