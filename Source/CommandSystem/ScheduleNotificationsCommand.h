#pragma once

#include "Engine/Core/Ref.h"
#include "Source/CommandSystem/Command.h"
#include "Source/Notifications/NotificationSubsystem.h"

namespace Source::CommandSystem {

/// Asks for the notification permission and schedules the reminders; runs past a tutorial gate.
class ScheduleNotificationsCommand : public AsyncCommand {
public:
    explicit ScheduleNotificationsCommand(Engine::Ref<Notifications::NotificationSubsystem> notificationSubsystem)
        : notifications(std::move(notificationSubsystem)) {}

    bool ForceExecution() const override { return true; }
    /// A world without the subsystem has nothing to schedule.
    bool CanExecute() override { return static_cast<bool>(notifications); }
    Engine::Routine ExecuteAsync() override { return Schedule(notifications); }

private:
    static Engine::Routine Schedule(Engine::Ref<Notifications::NotificationSubsystem> subsystem);

    Engine::Ref<Notifications::NotificationSubsystem> notifications;
};

} // namespace Source::CommandSystem
