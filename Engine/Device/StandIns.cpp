#include "Engine/Device/StandIns.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/AdService.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/LocalStore.h"
#include "Engine/Device/NotificationService.h"
#include "Engine/Device/ReviewService.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace Engine {

namespace {

// Names are matched exactly, case included. An empty result makes Load report the value as one it
// cannot take.
std::optional<AdService::Ending> EndingByName(const std::string& name) {
    if (name == "Completes") {
        return AdService::Ending::Completes;
    }
    if (name == "Skipped") {
        return AdService::Ending::Skipped;
    }
    if (name == "FailsToShow") {
        return AdService::Ending::FailsToShow;
    }
    return std::nullopt;
}

// "NoAnswer" does not leave a request pending: it still ends after its frames, with the status
// NotRequested.
std::optional<NotificationPermission> AnswerByName(const std::string& name) {
    const std::pair<const char*, NotificationPermission> answers[] = {
        {"Allow", NotificationPermission::Allowed},
        {"Deny", NotificationPermission::Denied},
        {"DenyDontAskAgain", NotificationPermission::DeniedDontAskAgain},
        {"Block", NotificationPermission::NotificationsBlockedForApp},
        {"NoAnswer", NotificationPermission::NotRequested}};
    for (const auto& [text, answer] : answers) {
        if (name == text) {
            return answer;
        }
    }
    return std::nullopt;
}

// Shifts the clock by an amount and logs the time reached. Notifications whose fire time is passed
// by the jump are delivered at the next NotificationService::Update.
void MoveClock(std::chrono::system_clock::duration by) {
    Clock::AdvanceRun(by);
    Log::Info(fmt::format("clock: {}", Clock::LocalText(Clock::Now())));
}

// Wraps an action so that it logs its name once it has run. The name is copied, since both the
// Action and the closure keep it.
StandIns::Action Said(std::string name, std::function<void()> run) {
    return {name, [name, run = std::move(run)] {
                run();
                Log::Info(fmt::format("stand-ins: {}", name));
            }};
}

} // namespace

// Applies the entries one by one. A bad value or unknown key is logged and skipped while the
// others still count, and the result stays true; it is false only when the file as a whole is not
// a JSON object.
bool StandIns::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // The file is optional: when it cannot be opened, the defaults stay and that counts as
    // success.
    if (!in) {
        return true;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, tested next.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        Log::Error(fmt::format("{}: not a JSON object; the stand-ins keep their defaults", file.string()));
        return false;
    }
    for (const auto& [key, value] : data.items()) {
        const auto bad = [&, key = key] {
            Log::Error(fmt::format("{}: \"{}\" has a value it cannot take: {}", file.string(), key, value.dump()));
        };
        // Each branch tests the value together with the key, so a known key with a wrong value
        // falls through to the list of keys near the end, and only a key missing there is called
        // unknown. A new key therefore belongs in both places. For the two durations 0 and 3600
        // are taken, while -1, 3601 or a text is reported.
        if (key == "adLoadsFail" && value.is_boolean()) {
            AdService::SetLoadsFail(value.get<bool>());
        } else if (key == "adRewardOnWorkerThread" && value.is_boolean()) {
            AdService::SetRewardOnWorkerThread(value.get<bool>());
        } else if ((key == "adLoadSeconds" || key == "adWatchSeconds") && value.is_number() &&
                   value.get<double>() >= 0 && value.get<double>() <= 3600) {
            (key == "adLoadSeconds" ? AdService::SetLoadSeconds : AdService::SetWatchSeconds)(value.get<float>());
        } else if (key == "adNextEnding" && value.is_string() && EndingByName(value.get<std::string>())) {
            // The condition has already found the name, so the optional holds a value here.
            AdService::SetNextEnding(*EndingByName(value.get<std::string>()));
        } else if (key == "notifications" && value.is_string() && AnswerByName(value.get<std::string>())) {
            NotificationService::SetPermissionAnswer(*AnswerByName(value.get<std::string>()));
        } else if (key == "reviewError" && value.is_string()) {
            // An empty text is accepted and makes the review requests succeed.
            ReviewService::SetError(value.get<std::string>());
        } else if (key == "adLoadsFail" || key == "adRewardOnWorkerThread" || key == "adLoadSeconds" ||
                   key == "adWatchSeconds" || key == "adNextEnding" || key == "notifications" || key == "reviewError") {
            bad();
        } else {
            Log::Error(fmt::format("{}: unknown key \"{}\"", file.string(), key));
        }
    }
    Log::Info(fmt::format("stand-ins: outcomes read from {}", file.string()));
    return true;
}

std::vector<StandIns::Action> StandIns::Actions() {
    using std::chrono::hours;
    using std::chrono::minutes;
    // The clock actions are not wrapped in Said, because MoveClock logs the new time itself.
    return {
        Said("AdNextCompletes", [] { AdService::SetNextEnding(AdService::Ending::Completes); }),
        Said("AdNextSkipped", [] { AdService::SetNextEnding(AdService::Ending::Skipped); }),
        Said("AdNextFailsToShow", [] { AdService::SetNextEnding(AdService::Ending::FailsToShow); }),
        Said("AdLoadsFail", [] { AdService::SetLoadsFail(true); }),
        Said("AdLoadsSucceed", [] { AdService::SetLoadsFail(false); }),
        Said("NotificationsAllow", [] { NotificationService::SetPermissionAnswer(NotificationPermission::Allowed); }),
        Said("NotificationsDeny", [] { NotificationService::SetPermissionAnswer(NotificationPermission::Denied); }),
        Said("NotificationsBlock",
             [] { NotificationService::SetPermissionAnswer(NotificationPermission::NotificationsBlockedForApp); }),
        Said("NotificationsNoAnswer",
             [] { NotificationService::SetPermissionAnswer(NotificationPermission::NotRequested); }),
        Said("ReviewFails", [] { ReviewService::SetError("The review service is not available"); }),
        Said("ReviewSucceeds", [] { ReviewService::SetError({}); }),
        {"ClockNextMorning",
         [] {
             // Read once for both uses; a second reading would put the jump off by the time passed
             // in between.
             const Clock::TimePoint now = Clock::Now();
             MoveClock(Clock::NextMorning(now) - now);
         }},
        {"ClockAddHour", [] { MoveClock(hours(1)); }},
        {"ClockAddMinute", [] { MoveClock(minutes(1)); }},
    };
}

// Notifications take no seconds, as they compare fire times with the clock. They come after the
// reviews and before the store, so a notification already due is delivered in this same update
// when a review callback sends it, but in the next one when a store callback does.
void StandIns::Update(float realSeconds) {
    AdService::Update(realSeconds);
    ReviewService::Update(realSeconds);
    NotificationService::Update();
    LocalStore::Update(realSeconds);
}

} // namespace Engine
