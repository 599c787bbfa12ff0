#pragma once

#include <memory>

namespace Source::Tasks {

class ITaskEvaluator;

/// The task kinds by number; nothing in the game reads it.
enum class DailyTaskType {
    FlawlessLandings,
    WaterLanding,
    NoFlaps,
    NoFlip,
    VanillaFlight,
    HighAltitude,
    FullScoreLandingChallenge,
    PerfectTransport,
    TurbinePowered,
    FlawlessPiloting,
    CrashAverse,
    Zoomies,
};

struct DailyTaskTypeTools {
    /// None: the evaluators are authored with their descriptors.
    static std::shared_ptr<ITaskEvaluator> GetEvaluator(DailyTaskType) { return nullptr; }
};

} // namespace Source::Tasks
