/*
 * Checks the scene parts that set themselves up from the time of day and the flight's visibility:
 * the toggle, the material and sprite swaps, the sky light and the moon. FlightScene boots a world
 * with or without a flight and puts a calendar into BaseGameMode; Spawn then adds a part whose
 * fields are filled before it begins play. The tests read the outcome from the part's scene
 * object, renderer or light. Order matters, because the parts look at the calendar and the weather
 * when they begin play, and the moon a little later than the others.
 */
#include "Engine/Render/Light2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/VectorSprite.h"
#include "Engine/Scene/Template.h"
#include "Source/Environment/DayTimeAwareMaterialSwap.h"
#include "Source/Environment/DayTimeAwareSpriteSwap.h"
#include "Source/Environment/DayTimeAwareToggle.h"
#include "Source/Environment/IFlightWeather.h"
#include "Source/Environment/Lighting.h"
#include "Source/Environment/MoonPhaseController.h"
#include "Source/System/BaseGameMode.h"
#include "tests/Ovreline/Support/BootedWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Source::Environment::AndOr;
using Source::Environment::TimeOfDay;
using Source::System::BaseGameMode;

/// A flight's game mode as the scene parts see it: only its weather.
class WeatherMode : public Ovreline::Core::GameMode, public Source::Environment::IFlightWeather {
public:
    bool IsLowVisibility() const override { return lowVisibility; }
    bool lowVisibility = false;
};

/// A world whose flight has the given visibility (or no flight at all), on the given calendar.
class FlightScene {
public:
    // An empty optional passes a default-made template, so the world has no mode that offers
    // weather. This is different from a flight with good visibility, and the parts have to cope
    // with both.
    FlightScene(std::optional<bool> lowVisibility, TimeOfDay time)
        : booted(lowVisibility ? Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>(
                                     Engine::Template("Weather Mode",
                                                      [low = *lowVisibility](SceneObject& root) {
                                                          // The flag is set while the template is built, so it
                                                          // is already in place when parts spawned later ask
                                                          // for it.
                                                          root.AddComponent<WeatherMode>()->lowVisibility = low;
                                                      }))
                               : Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>()) {
        Source::Environment::Calendar calendar;
        calendar.Set(7, time == TimeOfDay::Day);
        // The calendar belongs to the BaseGameMode class, not to this world, so it outlives the
        // scene. Constructing the next FlightScene replaces it, and a test that needs another day
        // has to set it after construction and before the part reads it.
        BaseGameMode::SetFlightCalendar(calendar);
    }

    /// Spawns an actor carrying a T set up by `setUp` before it begins play.
    template <class T>
    Ref<T> Spawn(const std::function<void(T&, SceneObject&)>& setUp) {
        // Filled from inside the template's function, which gets it by reference, so it refers to
        // the part only once SpawnActor has built the object.
        Ref<T> part;
        auto copy = booted.world->SpawnActor(Engine::Template("Scene Part", [&](SceneObject& root) {
            // Spawned objects carry an Actor beside the part under test, and the part is
            // configured in the same function so that begin-play sees the finished fields.
            root.AddComponent<Ovreline::Core::Actor>();
            part = root.AddComponent<T>();
            setUp(*part, root);
        }));
        return part;
    }

    Tests::BootedWorld booted;
};

// The sprite has no shapes, as the tests tell sprites apart by address or by name and draw nothing
// that matters.
std::shared_ptr<const Engine::VectorSprite> Sprite(const char* name) {
    return std::make_shared<const Engine::VectorSprite>(name, std::vector<Engine::VectorShape>{});
}

// With Or, the part is active if the time matches or a chosen visibility option holds: a Night
// part shows by day when visibility is low and enableWhenLow is set. With And, the time must match
// and a chosen option must hold as well, so And with neither option is inactive even at Any time.
// Outside a flight visibility counts as not low, which satisfies disableWhenLow.
TEST(DayTimeAwareToggle, ActiveByTimeAndVisibility) {
    struct Case {
        const char* name;
        TimeOfDay enableAt;
        AndOr condition;
        // These two choose which visibility counts: enableWhenLow asks for low visibility,
        // disableWhenLow for its absence. Left out, both are false and visibility has no say.
        bool enableWhenLow = false;
        bool disableWhenLow = false;
        std::optional<bool> lowVisibility; // none: no flight
        TimeOfDay time;
        bool active = false;
    };
    const Case cases[] = {
        {.name = "Any with Or is always active",
         .enableAt = TimeOfDay::Any,
         .condition = AndOr::Or,
         .lowVisibility = false,
         .time = TimeOfDay::Night,
         .active = true},
        {.name = "Any with Or, outside a flight",
         .enableAt = TimeOfDay::Any,
         .condition = AndOr::Or,
         .lowVisibility = std::nullopt,
         .time = TimeOfDay::Day,
         .active = true},
        {.name = "Night with Or at night",
         .enableAt = TimeOfDay::Night,
         .condition = AndOr::Or,
         .lowVisibility = false,
         .time = TimeOfDay::Night,
         .active = true},
        {.name = "Night with Or by day",
         .enableAt = TimeOfDay::Night,
         .condition = AndOr::Or,
         .lowVisibility = false,
         .time = TimeOfDay::Day},
        {.name = "Night with Or by day in low visibility",
         .enableAt = TimeOfDay::Night,
         .condition = AndOr::Or,
         .enableWhenLow = true,
         .lowVisibility = true,
         .time = TimeOfDay::Day,
         .active = true},
        {.name = "And on a low-visibility night",
         .enableAt = TimeOfDay::Night,
         .condition = AndOr::And,
         .enableWhenLow = true,
         .lowVisibility = true,
         .time = TimeOfDay::Night,
         .active = true},
        {.name = "And on a clear night",
         .enableAt = TimeOfDay::Night,
         .condition = AndOr::And,
         .enableWhenLow = true,
         .lowVisibility = false,
         .time = TimeOfDay::Night},
        {.name = "And on a low-visibility day",
         .enableAt = TimeOfDay::Night,
         .condition = AndOr::And,
         .enableWhenLow = true,
         .lowVisibility = true,
         .time = TimeOfDay::Day},
        {.name = "And without visibility options",
         .enableAt = TimeOfDay::Any,
         .condition = AndOr::And,
         .lowVisibility = false,
         .time = TimeOfDay::Day},
        {.name = "And, disabled when low, on a clear day",
         .enableAt = TimeOfDay::Day,
         .condition = AndOr::And,
         .disableWhenLow = true,
         .lowVisibility = false,
         .time = TimeOfDay::Day,
         .active = true},
        {.name = "And, disabled when low, in low visibility",
         .enableAt = TimeOfDay::Day,
         .condition = AndOr::And,
         .disableWhenLow = true,
         .lowVisibility = true,
         .time = TimeOfDay::Day},
        {.name = "And, disabled when low, outside a flight",
         .enableAt = TimeOfDay::Day,
         .condition = AndOr::And,
         .disableWhenLow = true,
         .lowVisibility = std::nullopt,
         .time = TimeOfDay::Day,
         .active = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, because the toggle decides as it begins play and the
        // visibility is fixed when the world is built.
        FlightScene scene(c.lowVisibility, c.time);
        auto toggle = scene.Spawn<Source::Environment::DayTimeAwareToggle>([&](auto& part, SceneObject&) {
            part.enableAt = c.enableAt;
            part.condition = c.condition;
            part.enableWhenLowVisibility = c.enableWhenLow;
            part.disableWhenLowVisibility = c.disableWhenLow;
        });
        // Reads the object's own flag, which is what the toggle sets, and not whether its parents
        // are active. The reference stays usable although the object may be inactive.
        EXPECT_EQ(toggle->GetSceneObject().IsActiveSelf(), c.active);
    }
}

// The swaps depend on the calendar alone, so the scenes here have no flight. Both kinds of swap
// run in the same world, once by day and once by night.
TEST(DayTimeAwareSwaps, NightPartsOnlyAtNight) {
    const auto dayMaterial = std::make_shared<Engine::Material>("day");
    const auto nightMaterial = std::make_shared<Engine::Material>("night");
    const auto daySprite = Sprite("day");
    const auto nightSprite = Sprite("night");
    for (TimeOfDay time : {TimeOfDay::Day, TimeOfDay::Night}) {
        SCOPED_TRACE(time == TimeOfDay::Day ? "day" : "night");
        FlightScene scene(std::nullopt, time);
        auto materialSwap =
            scene.Spawn<Source::Environment::DayTimeAwareMaterialSwap>([&](auto& part, SceneObject& root) {
                // The renderer is added to the same object and handed over before begin-play,
                // since that is when the swap writes to it.
                part.rendererHandle = root.AddComponent<Engine::SpriteRenderer>();
                part.dayTimeMaterial = dayMaterial;
                part.nightTimeMaterial = nightMaterial;
            });
        auto spriteSwap = scene.Spawn<Source::Environment::DayTimeAwareSpriteSwap>([&](auto& part, SceneObject& root) {
            part.spriteRenderer = root.AddComponent<Engine::SpriteRenderer>();
            part.dayTimeSprite = daySprite;
            part.nightTimeSprite = nightSprite;
        });
        const bool night = time == TimeOfDay::Night;
        // Shared pointers compare by address, so the renderer must hold the very material that was
        // assigned; an equal copy would fail. The same goes for the sprites below.
        EXPECT_EQ(materialSwap->rendererHandle->GetSharedMaterial(), night ? nightMaterial : dayMaterial);
        EXPECT_EQ(spriteSwap->spriteRenderer->GetSprite(), night ? nightSprite : daySprite);
    }
}

// Time and visibility together choose one of four pairs of colour and intensity. No flight counts
// as clear, so a night outside a flight gets the same light as a clear night.
TEST(Lighting, SkyLightForTimeAndVisibility) {
    struct Case {
        const char* name;
        TimeOfDay time;
        std::optional<bool> lowVisibility;
        std::uint32_t rgb;
        float intensity;
    };
    const Case cases[] = {
        {"clear day", TimeOfDay::Day, false, 0xFFFFFF, 1.0f},
        {"overcast day", TimeOfDay::Day, true, 0xB0B0B0, 0.7f},
        {"clear night", TimeOfDay::Night, false, 0x203060, 0.3f},
        {"overcast night", TimeOfDay::Night, true, 0x202020, 0.2f},
        {"night outside a flight", TimeOfDay::Night, std::nullopt, 0x203060, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlightScene scene(c.lowVisibility, c.time);
        auto lighting = scene.Spawn<Source::Environment::Lighting>([](auto& part, SceneObject& root) {
            part.skyLight = root.AddComponent<Engine::Light2D>();
            // The four colours and the four intensities all differ, so a light that took its
            // colour from one pair and its intensity from another would be caught.
            part.dayLightColor = Engine::Color::FromRgb(0xFFFFFF);
            part.dayLightIntensity = 1.0f;
            part.dayOvercastLightColor = Engine::Color::FromRgb(0xB0B0B0);
            part.dayOvercastLightIntensity = 0.7f;
            part.nightLightColor = Engine::Color::FromRgb(0x203060);
            part.nightLightIntensity = 0.3f;
            part.nightOvercastLightColor = Engine::Color::FromRgb(0x202020);
            part.nightOvercastLightIntensity = 0.2f;
        });
        EXPECT_EQ(lighting->skyLight->color, Engine::Color::FromRgb(c.rgb));
        EXPECT_FLOAT_EQ(lighting->skyLight->intensity, c.intensity);
    }
}

// The day is first brought into the month, then divided by the whole days per phase. With 28 days
// and 8 phases a phase lasts 28 / 8 = 3 days: day 23 gives 7, and day 59 is day 3 of its month and
// gives 1. Negative days wrap upwards, so -5 is day 23 and gives 7. A result past the last phase
// is no phase: day 24 would give 8.
TEST(MoonPhaseController, PhaseOfTheDay) {
    struct Case {
        std::int32_t day;
        std::int32_t month;
        std::size_t phases;
        // Empty means that there is no phase to show, and the caller leaves the sprite as it is.
        std::optional<std::size_t> phase;
    };
    const Case cases[] = {
        {0, 28, 8, 0},
        {1, 28, 8, 0},
        {3, 28, 8, 1},
        {23, 28, 8, 7},
        {24, 28, 8, std::nullopt}, // the tail of the month keeps the earlier sprite
        {27, 28, 8, std::nullopt},
        {28, 28, 8, 0},
        {59, 28, 8, 1},
        {-1, 28, 8, std::nullopt}, // day 27 of the month before
        {-5, 28, 8, 7},
        {-28, 28, 8, 0},
        {-35, 28, 8, 7},
        {std::numeric_limits<std::int32_t>::min(), 28, 8, 4}, // day 12 of its month
        {5, 8, 8, 5},
        {5, 7, 8, std::nullopt}, // a month shorter than its phases
        {5, 0, 8, std::nullopt},
        {5, -28, 8, std::nullopt},
        {5, 28, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << ", " << c.month << " days, " << c.phases << " phases");
        EXPECT_EQ(Source::Environment::MoonPhaseController::PhaseIndex(c.day, c.month, c.phases), c.phase);
    }
}

// With 30 days and 4 sprites a phase lasts 7 days. Day 1 gives phase 0, "new"; day -13 is day 17
// and gives phase 2, "full"; day -1 is day 29 and would give phase 4, which does not exist, so the
// sprite set beforehand stays.
TEST(MoonPhaseController, ShowsThePhaseOfTheSavedDayAtLateBeginPlay) {
    struct Case {
        std::int32_t day;
        const char* shown;
    };
    const Case cases[] = {{1, "new"}, {-13, "full"}, {-1, "before"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        FlightScene scene(std::nullopt, TimeOfDay::Night);
        Source::Environment::Calendar calendar;
        calendar.Set(c.day, false);
        // Has to follow the construction of the scene, which puts day 7 into the same place. Day 7
        // would give phase 1, "half", which none of the cases expects.
        BaseGameMode::SetFlightCalendar(calendar);
        auto moon = scene.Spawn<Source::Environment::MoonPhaseController>([](auto& part, SceneObject& root) {
            part.moonSpriteRenderer = root.AddComponent<Engine::SpriteRenderer>();
            // A sprite unlike the phases, so the test can tell "not yet changed" and "deliberately
            // kept" from a phase that was set.
            part.moonSpriteRenderer->SetSprite(Sprite("before"));
            part.moonPhaseSprites = {Sprite("new"), Sprite("half"), Sprite("full"), Sprite("waning")};
            part.lunarMonthDuration = 30; // 7 days per phase; days 28 and 29 keep the sprite
        });
        // Right after the spawn the old sprite is still there: the controller waits for late
        // begin-play, which the frames stepped below bring about.
        EXPECT_EQ(moon->moonSpriteRenderer->GetSprite()->Name(), "before");
        scene.booted.engine.StepFrames(2);
        EXPECT_EQ(moon->moonSpriteRenderer->GetSprite()->Name(), c.shown);
    }
}

} // namespace
