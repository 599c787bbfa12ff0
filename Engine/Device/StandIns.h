#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// The device services' local stand-ins together (ads, attribution, review, notifications): their outcomes for a
/// whole run from a JSON file, their outcomes during a run and the clock's moves as named actions (the app lists
/// them in the debug console as "StandIns"), and their frame update.
class StandIns {
public:
    struct Action {
        std::string name;
        std::function<void()> run;
    };

    /// Reads the outcomes of `file` when it exists: {"adLoadsFail": bool, "adNextEnding": "Completes" | "Skipped"
    /// | "FailsToShow", "adLoadSeconds": s, "adWatchSeconds": s, "adRewardOnWorkerThread": bool,
    /// "notifications": "Allow" | "Deny" | "DenyDontAskAgain" | "Block" | "NoAnswer", "reviewError": text}.
    /// Unknown keys and bad values are logged as errors and left out; false when the file cannot be read as JSON.
    static bool Load(const std::filesystem::path& file);
    /// AdNextCompletes, AdNextSkipped, AdNextFailsToShow, AdLoadsFail, AdLoadsSucceed, NotificationsAllow,
    /// NotificationsDeny, NotificationsBlock, NotificationsNoAnswer, ReviewFails, ReviewSucceeds, ClockNextMorning,
    /// ClockAddHour, ClockAddMinute. Each logs what it did.
    static std::vector<Action> Actions();

    /// The platform's, at the end of every frame: each stand-in moves on by the frame's real seconds.
    static void Update(float realSeconds);
};

} // namespace Engine
