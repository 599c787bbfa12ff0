/*
 * Drives the reminder request as a routine, from the map entry through the player's answer to the
 * table of scheduled notifications. A run fixes the clock, prepares the settings and the channel,
 * then starts the routine and steps frames until it ends or is stopped. The tests read the outcome
 * in two places: the stored refusal flag, which decides whether a later entry asks again, and the
 * notification table with its file.
 */
#include "Source/Notifications/NotificationSubsystem.h"

#include "Engine/Device/Clock.h"
#include "Engine/Device/NotificationService.h"
#include "Engine/Loop/RoutineHost.h"
#include "Source/Tools/SettingsStore.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

using Engine::NotificationPermission;
using Source::Notifications::NotificationData;
using Source::Notifications::NotificationSubsystem;
using Source::Tools::SettingsStore;
using namespace std::chrono_literals;

namespace {

NotificationData Reminder(const char* title, std::int32_t id, float hours) {
    NotificationData reminder;
    reminder.title = title;
    reminder.description = "Come back";
    reminder.notificationID = id;
    reminder.hoursInterval = hours;
    return reminder;
}

/// A map entry's request on a fresh game at 2026-01-12 09:00 UTC, the player answering `answer`.
struct ReminderRun {
    explicit ReminderRun(std::optional<std::int32_t> storedRefusal = std::nullopt) {
        Engine::Clock::SetUtcOffsetForTests(0s);
        // With the offset at zero, local times print as UTC, so a reminder of 24 hours reads 09:00
        // on the next day.
        Engine::Clock::SetNowForTests(std::chrono::system_clock::from_time_t(1768208400));
        // Written before the settings are prepared, as a refusal kept from an earlier game would
        // be; without a value the key stays absent, which differs from a stored 0.
        if (storedRefusal) {
            settings->SetInt("NotificationsDenied", *storedRefusal);
        }
        SettingsStore::PrepareSettings(settings, device);
        auto channel = Engine::Object::Create<Source::Notifications::HourlyNotificationChannel>();
        channel->id = "reminders";
        channel->channelName = "Reminders";
        channel->hourlyNotifications = {Reminder("Tomorrow", 1, 24), Reminder("In three days", 2, 72)};
        subsystem->hourlyNotificationChannel = channel;
    }
    ~ReminderRun() { Engine::Clock::ResetForTests(); }

    /// Runs the request to its end (or for `frames`), the player answering `answer`.
    void Enter(NotificationPermission answer, int frames = 40) {
        // The answer has to be in place before the routine starts, since the routine may ask for
        // it while the frames run.
        Engine::NotificationService::SetPermissionAnswer(answer);
        routine = Engine::RoutineHost::Global().Start(subsystem->RequestAndScheduleNotifications());
        engine.StepFrames(frames);
    }
    bool Running() const { return Engine::RoutineHost::Global().IsRunning(routine); }
    std::vector<std::string> Scheduled() const {
        std::vector<std::string> scheduled;
        for (const auto& [id, entry] : Engine::NotificationService::Table()) {
            scheduled.push_back(std::to_string(id) + " " + entry.notification.title + " " +
                                Engine::Clock::LocalText(entry.notification.fireTime));
        }
        return scheduled;
    }

    // The folder comes before the settings because their path is built from it. Members are
    // destroyed in reverse order, so the folder also outlives the settings.
    Tests::TempDataFolder folder;
    Engine::StoredSettings device{folder / "settings.json"};
    std::shared_ptr<Engine::NbtCompound> settings = std::make_shared<Engine::NbtCompound>("playerPrefs");
    Tests::HeadlessEngine engine;
    std::shared_ptr<NotificationSubsystem> subsystem = Engine::Object::Create<NotificationSubsystem>();
    Engine::RoutineHandle routine;
};

} // namespace

// Only a refusal is stored: a request left unanswered asks again at the next entry.
TEST(NotificationSubsystem, AnAllowedRequestSchedulesTheRemindersAndOnlyARefusalIsStored) {
    // An empty flag means that nothing may be written, while 0 means that an allowed request was
    // recorded.
    struct Case {
        const char* name;
        NotificationPermission answer;
        std::optional<std::int32_t> storedFlag;
        bool scheduled;
    };
    const Case cases[] = {
        {"allowed", NotificationPermission::Allowed, 0, true},
        {"denied", NotificationPermission::Denied, 1, false},
        {"denied for good", NotificationPermission::DeniedDontAskAgain, 1, false},
        {"blocked", NotificationPermission::NotificationsBlockedForApp, 1, false},
        {"no answer", NotificationPermission::NotRequested, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case keeps one answer's flag and reminders out of the next.
        ReminderRun run;
        run.Enter(c.answer);
        EXPECT_FALSE(run.Running());
        EXPECT_EQ(run.settings->GetValue<Engine::NbtInt>("NotificationsDenied"), c.storedFlag);
        // Both fire times count from 09:00 on the 12th: 24 hours lead to the 13th and 72 hours to
        // the 15th.
        const std::vector<std::string> both{"1 Tomorrow 2026-01-13 09:00", "2 In three days 2026-01-15 09:00"};
        EXPECT_EQ(run.Scheduled(), c.scheduled ? both : std::vector<std::string>{});
        if (c.scheduled) {
            std::ifstream written(run.folder / "notifications.json");
            const auto file = nlohmann::json::parse(written);
            EXPECT_EQ(file["notifications"].size(), 2u);
            EXPECT_EQ(file["notifications"][1]["largeIcon"], "icon_large");
        }

        // The next entry: a refusal asks nothing; anything else asks again.
        const std::size_t cancelled = Engine::NotificationService::Table().size();
        run.Enter(NotificationPermission::Allowed);
        // After a refusal the second entry must leave the table at its earlier size although the
        // player would now allow it. In the other cases it holds two reminders, not four, because
        // the same ids are scheduled again.
        EXPECT_EQ(run.Scheduled().size(), SettingsStore::NotificationsDenied() ? cancelled : 2u);
        EXPECT_EQ(run.Scheduled().empty(), c.storedFlag == 1);
    }
}

TEST(NotificationSubsystem, AStoredRefusalIsHonouredBeforeAnyRequest) {
    ReminderRun run(1);
    // The player would allow the request, so an empty table shows that the stored refusal ended
    // the routine first. One frame is enough for that.
    run.Enter(NotificationPermission::Allowed, 1);
    EXPECT_FALSE(run.Running()) << "ends at once";
    EXPECT_TRUE(run.Scheduled().empty());
}

TEST(NotificationSubsystem, TwoRemindersOfOneIdLeaveTheLaterOne) {
    ReminderRun run;
    // The id is the key of the table, so the second reminder replaces the first; 48 hours from the
    // 12th give the 14th.
    run.subsystem->hourlyNotificationChannel->hourlyNotifications = {Reminder("First", 5, 24),
                                                                     Reminder("Second", 5, 48)};
    run.Enter(NotificationPermission::Allowed);
    EXPECT_EQ(run.Scheduled(), std::vector<std::string>{"5 Second 2026-01-14 09:00"});
}

// Leaving the map stops the routine while the player has not answered: nothing is stored.
TEST(NotificationSubsystem, LeavingTheMapWhileThePermissionIsPendingChangesNothing) {
    ReminderRun run;
    // Ten frames leave the request pending, while the 40 of a normal run are enough to finish it.
    run.Enter(NotificationPermission::Denied, 10);
    ASSERT_TRUE(run.Running()) << "no time-out while pending";
    Engine::RoutineHost::Global().Stop(run.routine);
    // Had the routine survived the stop, these frames would have let it receive the refusal and
    // store a 1.
    run.engine.StepFrames(40);
    EXPECT_FALSE(run.settings->GetValue<Engine::NbtInt>("NotificationsDenied"));
    EXPECT_TRUE(run.Scheduled().empty());
}
