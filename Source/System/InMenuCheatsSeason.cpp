/*
 * Shows and moves the season's start and end from the menu's cheats. Dates travel as text in one
 * layout: SetEventTime parses the two input fields, and StartNextEvent fills them through
 * SeasonDateText. Editing, expiring and resetting rewards need an active season, while showing the
 * dates and starting the next event also accept an inactive one.
 */
#include "Engine/Core/Log.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "Source/System/InMenuCheats.h"
#include "Source/System/MainMenuGameMode.h"

#include <fmt/format.h>

namespace Source::System {

namespace {

std::shared_ptr<Season::SeasonData> SeasonOf(const Engine::Ref<MainMenuGameMode>& gameMode) {
    // Null when there is no season pass or when it is of another class than SeasonPassSubsystem.
    const auto* subsystem =
        gameMode ? dynamic_cast<const Season::SeasonPassSubsystem*>(gameMode->SeasonPass().get()) : nullptr;
    return subsystem ? subsystem->Season() : nullptr;
}

std::shared_ptr<Season::SeasonData> ActiveSeasonOf(const Engine::Ref<MainMenuGameMode>& gameMode) {
    auto season = SeasonOf(gameMode);
    return season && season->IsActive() ? season : nullptr;
}

constexpr const char* NoActiveEvent = "No active event to expire!";
constexpr const char* SeasonDateLayout = "MM/dd/yyyy HH:mm";

} // namespace

std::optional<Engine::DateTime> InMenuCheats::ParseSeasonDate(std::string_view text) {
    return Season::SeasonData::ParseLocalDate(text, SeasonDateLayout);
}

std::string InMenuCheats::SeasonDateText(Engine::DateTime date) {
    // Must match SeasonDateLayout so that this text can be parsed again: 5 March 2024, 7:04
    // becomes 03/05/2024 07:04. Seconds are lost.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", date.Month(), date.Day(), date.Year(), date.Hour(),
                       date.Minute());
}

std::string InMenuCheats::StartTime() const {
    const auto season = SeasonOf(gameMode);
    return season ? SeasonDateText(season->StartDate()) : "NO ACTIVE EVENT";
}

std::string InMenuCheats::EndTime() const {
    const auto season = SeasonOf(gameMode);
    return season ? SeasonDateText(season->EndDate()) : "NO ACTIVE EVENT";
}

void InMenuCheats::SetEventTime() {
    // Handles one field by itself: an empty or unreadable text leaves its end of the season alone
    // and does not keep the other field from being tried.
    const auto apply = [this](const std::string& text, bool start) {
        if (text.empty()) {
            return;
        }
        const auto date = ParseSeasonDate(text);
        if (!date) {
            Engine::Log::Warning(fmt::format("\"{}\" is no date as MM/dd/yyyy HH:mm; the season's {} stays", text,
                                             start ? "start" : "end"));
            return;
        }
        if (const auto season = ActiveSeasonOf(gameMode)) {
            season->SetSeasonTime(start ? date : std::nullopt, start ? std::nullopt : date);
        }
    };
    apply(startTime, true);
    apply(endTime, false);
    // Cleared even when a text was rejected, so a second call does not apply the same input again.
    startTime.clear();
    endTime.clear();
}

void InMenuCheats::ExpireActiveEventIn(Engine::TimeSpan left) {
    const auto season = ActiveSeasonOf(gameMode);
    if (!season) {
        Engine::Log::Warning(NoActiveEvent);
        return;
    }
    season->SetSeasonTime(std::nullopt, Engine::DateTime::Now() + left);
}

void InMenuCheats::ExpireActiveEventVerySoon() {
    ExpireActiveEventIn(Engine::TimeSpan(0, 0, 10));
}

void InMenuCheats::ExpireActiveEventSoon() {
    ExpireActiveEventIn(Engine::TimeSpan(0, 1, 0));
}

void InMenuCheats::StartNextEvent() {
    const auto season = SeasonOf(gameMode);
    if (!season) {
        Engine::Log::Warning("the menu's world has no season pass; the cheat does nothing");
        return;
    }
    const Engine::DateTime now = Engine::DateTime::Now();
    // Duration is evaluated before the call changes the dates, so the new end rests on the length
    // given beforehand.
    season->SetSeasonTime(now, now + season->Duration());
    // Read back from the season instead of from `now`, so the fields show what it holds.
    startTime = SeasonDateText(season->StartDate());
    endTime = SeasonDateText(season->EndDate());
}

void InMenuCheats::ResetRewards() {
    // Without an active season no level is touched and nothing is logged.
    if (const auto season = ActiveSeasonOf(gameMode)) {
        for (Season::Level& level : season->SeasonLevels()) {
            level.DisclaimRewards();
        }
    }
}

} // namespace Source::System
