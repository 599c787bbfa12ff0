/*
 * Plays the in-flight and post-flight screens of a new game through the real content: the standby
 * elements, cockpit upgrades, message strip, day card, failure panels, briefings and the refuel
 * panel. The fixture starts a route flight and keeps its mode and airport UI; a test then presses
 * buttons by object path or raises flight events, lets engine time run so that animations come to
 * rest, and reads widgets, cash, fuel and log. Ads and shop are replaced by doubles where a test
 * needs them, before the action that uses them.
 */
#include "Content/Templates/Ui/FlightScreenTemplates.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiPath.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Aircrafts/WingFlaps.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/IAdsManager.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/InFlight/ComponentFailurePanel.h"
#include "Source/Ui/InFlight/InFlightNotifications.h"
#include "Source/Ui/PostFlight/FreeFlightBriefingPanel.h"
#include "Source/Ui/PreFlight/AirportUi.h"
#include "Source/Ui/PreFlight/FlightEnhancementButton.h"
#include "Source/Ui/PreFlight/PreFlightPanelController.h"
#include "Source/Ui/PreFlight/RefuelState.h"
#include "Source/Ui/Refuel/RefuelRules.h"
#include "tests/Game/FlightGame.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Source::Aircrafts::Tracking::FlightStatus;
using Source::System::TransporterGameMode;
using Source::Tools::CurrencyType;
using Source::Ui::PreFlight::AirportUi;
using Source::Ui::PreFlight::AirportUiState;
using namespace Source::Aircrafts::Tracking::Events;

constexpr const char* Airport = "AirportUi/Canvas/";

/// Rewarded ads that are watched at once (unless told not to), noted.
class WatchedAds : public Tests::AdsManagerDouble {
public:
    // The base notes the request first, then the reward comes within the same call. A button press
    // thus has its full effect by the time the click returns.
    void ShowDoubleRouteRewardAd() override {
        AdsManagerDouble::ShowDoubleRouteRewardAd();
        RewardDoubleRoute();
    }
    void RefuelForAds() override {
        AdsManagerDouble::RefuelForAds();
        // With `granting` off the request is noted and no reward follows; the test then raises the
        // reward itself, at a later moment of its choice, through the static RewardRefuel.
        if (granting) {
            RewardRefuel();
        }
    }
    // Puts the new double in place as the ads service and returns it, so call it before the press
    // that asks for an ad.
    static std::shared_ptr<WatchedAds> Installed() {
        auto ads = Engine::Object::Create<WatchedAds>();
        Source::Tools::ServiceInstance<Source::IAdsManager>::Install(ads);
        return ads;
    }
    std::size_t Asked(const std::string& placement) const {
        return static_cast<std::size_t>(std::count(requests.begin(), requests.end(), placement));
    }
    // Holds back the refuel reward alone; the double route reward is granted regardless.
    bool granting = true;
};

/// The route flight of a new game, through the real content, on the apron with the card up.
class FlightScreens : public ::testing::Test {
public:
    explicit FlightScreens(const Engine::PlatformOptions& options = {}) : game(options) {
        // The flight is started first, since the airport UI is asked from its mode. EXPECT is used
        // because a constructor cannot leave through ASSERT.
        mode = game.Fly();
        EXPECT_TRUE(mode);
        ui = mode->AirportUi();
        EXPECT_TRUE(ui);
    }

    Ref<Source::Aircrafts::VehicleController> Aircraft() const { return mode->ActiveAircraft(); }
    Ref<Source::Aircrafts::FuelSystem> Fuel() const { return Aircraft()->Bcm()->GetFuelSystem(); }
    Source::System::EconomyHandler& Economy() const { return mode->GetEconomyHandler(); }
    template <class T>
    Ref<T> Find() const {
        return mode->GetWorld()->FindActorOfType<T>();
    }
    template <class T>
    Ref<T> Spawn(const char* templateName) const {
        return mode->GetWorld()->SpawnActor(*Engine::TemplateLibrary::Find(templateName))->template GetComponent<T>();
    }
    // Steps engine frames for that long. At time scale 0 the frames still run while game time
    // stands still, which the card's test makes use of.
    void Seconds(double seconds) { game.engine.StepSeconds(seconds); }

    // Declared before the game, so it already listens while the game starts and is the last of the
    // members to go.
    Tests::LogCapture log;
    Tests::FlightGame game;
    Ref<TransporterGameMode> mode;
    Ref<AirportUi> ui;
    // Comes after the game in the declaration, as it is built from the game's engine.
    Tests::ScreenDriver driver{game.engine};
};

/// Where a standby element rests: shown (-h/2), hidden (+h/2) or, the departure panel only, hidden beyond (+h/2+7).
enum class Rest { Shown, Hidden, Beyond };

Rest RestOf(const Engine::RectTransform& rect) {
    // For a height of 100 the rests are y = -50, 50 and 57. An element still sliding matches none:
    // the EXPECT fails and the function answers Beyond all the same.
    const float y = rect.GetAnchoredPosition().y;
    const float h = rect.GetSize().y;
    if (std::abs(y + h / 2) < 0.01f) {
        return Rest::Shown;
    }
    if (std::abs(y - h / 2) < 0.01f) {
        return Rest::Hidden;
    }
    EXPECT_NEAR(y, h / 2 + 7, 0.01f) << "an element between its rests";
    return Rest::Beyond;
}

/// Whether any shape of the element, or a shape's shadow, reaches onto the screen: hidden, none may.
bool ReachesOntoTheScreen(const Engine::RectTransform& element) {
    for (const auto& image : element.GetSceneObject().GetComponentsInChildren<Engine::Image>()) {
        const Engine::Rect shape = Engine::RectTransform::Of(image->GetSceneObject())->GetWorldRect();
        // World units per layout unit, from the drawn and the laid-out height: 200 over 100 gives
        // 2. The shadow's offset and blur are in layout units and need this factor; an offset of
        // -4 with a blur of 6 lowers the bottom by (4 + 6) * 2 = 20.
        const float unit = shape.Size().y / image->GetRectTransform().GetSize().y;
        float bottom = shape.min.y;
        if (const auto& shadow = image->GetShadow()) {
            bottom += (shadow->offset.y - shadow->blur) * unit;
        }
        // The elements hide above the top edge and y grows upwards, so one whose lowest point is
        // at or over the screen height is out of sight.
        if (bottom < Engine::Screen::Height()) {
            return true;
        }
    }
    return false;
}

TEST_F(FlightScreens, TheStandbyElementsFollowTheFlightsStopsStartsCrashesAndWater) {
    const auto& standby = *ui->standbyPanel;
    struct Case {
        const char* name;
        // Played in order with a second after each, so every slide ends before the next event.
        std::vector<std::function<void(FlightScreens&)>> events;
        Rest panel;
        Rest exit;
    };
    const auto moving = [](FlightScreens&) { VehicleStartedMovingEvent(true).Call(); };
    const auto movingElsewhere = [](FlightScreens&) { VehicleStartedMovingEvent(false).Call(); };
    const auto stoppedAtDeparture = [](FlightScreens&) { VehicleStoppedEvent(true).Call(); };
    const auto stoppedElsewhere = [](FlightScreens&) { VehicleStoppedEvent(false).Call(); };
    const auto crashed = [](FlightScreens& f) {
        // The flag is set besides the event and stays up, so the moves and stops that follow in
        // some cases meet an aircraft known to have crashed.
        f.Aircraft()->FlightTracker()->SetFlag(FlightStatus::Crashed);
        VehicleCrashedEvent({}, false).Call();
    };
    const auto water = [](FlightScreens&) { WaterLandEvent(true).Call(); };
    // The panel shows just for an intact aircraft standing at the departure. The exit shows
    // whenever the aircraft stands, has crashed or is in the water, and after a crash neither
    // moving nor stopping takes it away.
    const Case cases[] = {
        {"standing at the departure", {}, Rest::Shown, Rest::Shown},
        {"rolling away", {moving}, Rest::Beyond, Rest::Hidden},
        {"stopped at the departure again", {moving, stoppedAtDeparture}, Rest::Shown, Rest::Shown},
        {"stopped elsewhere", {moving, stoppedElsewhere}, Rest::Beyond, Rest::Shown},
        {"moving on elsewhere", {moving, stoppedElsewhere, movingElsewhere}, Rest::Beyond, Rest::Hidden},
        {"crashed", {moving, crashed}, Rest::Beyond, Rest::Shown},
        {"crashed, then moving", {moving, crashed, movingElsewhere}, Rest::Beyond, Rest::Shown},
        {"crashed, stopped at the departure", {moving, crashed, stoppedAtDeparture}, Rest::Beyond, Rest::Shown},
        {"in the water", {moving, water}, Rest::Beyond, Rest::Shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the start: shown, not crashed.
        Aircraft()->FlightTracker()->UnsetFlag(FlightStatus::Crashed);
        stoppedAtDeparture(*this);
        Seconds(1);
        for (const auto& event : c.events) {
            event(*this);
            Seconds(1);
        }
        EXPECT_EQ(RestOf(*standby.departurePanel), c.panel);
        EXPECT_EQ(RestOf(*standby.exitButton), c.exit);
        // Being at a hidden rest is not enough: no image or shadow may hang into view there, and a
        // shown element must reach the screen.
        EXPECT_EQ(ReachesOntoTheScreen(*standby.departurePanel), c.panel == Rest::Shown);
        EXPECT_EQ(ReachesOntoTheScreen(*standby.exitButton), c.exit == Rest::Shown);
    }
    // A start from another view brings the standby view back.
    ui->OpenCockpitUpgradesPanel();
    EXPECT_EQ(ui->CurrentState(), AirportUiState::Upgrades);
    moving(*this);
    EXPECT_EQ(ui->CurrentState(), AirportUiState::Standby);
}

TEST_F(FlightScreens, AfterTheFlightEndedTheExitIsDisabledAndASecondPressEndsNothing) {
    // The bounds break ended a crashed flight; the exit is still up.
    Aircraft()->FlightTracker()->SetFlag(FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport);
    const std::int32_t cash = Economy().GetAmount(CurrencyType::Cash);
    driver.Click(std::string(Airport) + "Standby/Exit Button/Exit");
    const auto briefing = mode->BriefingPanel();
    ASSERT_TRUE(briefing);
    const std::int32_t paid = Economy().GetAmount(CurrencyType::Cash) - cash;
    EXPECT_GT(paid, 0);
    EXPECT_FALSE(ui->ExitButton()->IsInteractable());
    // Called directly, because the disabled button no longer takes a click. It must neither open
    // another briefing nor pay again, nor log a warning about an ended flight.
    ui->TryAbandonAircraft(); // a second press that still arrives
    EXPECT_EQ(mode->BriefingPanel(), briefing) << "one briefing";
    EXPECT_EQ(Economy().GetAmount(CurrencyType::Cash) - cash, paid) << "one payment";
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "has ended already"));
}

TEST_F(FlightScreens, AnEnhancementOnAndOffReturnsExactlyItsPriceAndAHeldOneGoesOffWithoutCash) {
    driver.Click(std::string(Airport) + "Upgrades Button");
    ASSERT_EQ(ui->CurrentState(), AirportUiState::Upgrades);
    Seconds(0.5); // scaled in
    const std::string autopilot = std::string(Airport) + "Cockpit Upgrades/Enhancement AUTOPILOT";
    const auto button = Engine::UiPath::Find(autopilot)->GetComponent<Source::Ui::PreFlight::FlightEnhancementButton>();
    ASSERT_TRUE(button);
    using Enhancement = Source::Aircrafts::FlightEnhancements::Enhancement;
    EXPECT_EQ(button->enhancement, Enhancement::WithAutoPilot);
    // The second round has the shop's double cash on: the refund must still be the price itself,
    // so that switching on and off cannot earn cash.
    for (const bool doubleCash : {false, true}) {
        SCOPED_TRACE(doubleCash ? "double cash" : "plain");
        auto shop = Engine::Object::Create<Tests::ShopDouble>();
        shop->doubleCash = doubleCash;
        mode->SetShopSubsystem(shop);
        const std::int32_t cash = Economy().GetAmount(CurrencyType::Cash);
        driver.Click(autopilot);
        EXPECT_TRUE(mode->FlightEnhancements().WithAutoPilot());
        EXPECT_EQ(Economy().GetAmount(CurrencyType::Cash), cash - button->price);
        EXPECT_TRUE(button->selectedMarker->IsActiveSelf());
        EXPECT_FALSE(button->priceTag->IsActiveSelf());
        driver.Click(autopilot);
        EXPECT_FALSE(mode->FlightEnhancements().WithAutoPilot());
        EXPECT_EQ(Economy().GetAmount(CurrencyType::Cash), cash);
        EXPECT_FALSE(button->selectedMarker->IsActiveSelf());
        EXPECT_TRUE(button->priceTag->IsActiveSelf());
    }
    driver.Click(autopilot);
    // The cash is emptied while the enhancement is held. Turning it off must work without being
    // able to afford it, and the refund lifts the cash from 0 to exactly the price.
    Economy().SetResource(0, CurrencyType::Cash);
    driver.Click(autopilot);
    EXPECT_FALSE(mode->FlightEnhancements().WithAutoPilot()) << "a held one goes off with no cash";
    EXPECT_EQ(Economy().GetAmount(CurrencyType::Cash), button->price);
    // One short of the price, the nearest amount that must be refused and left untouched.
    Economy().SetResource(button->price - 1, CurrencyType::Cash);
    driver.Click(autopilot);
    EXPECT_FALSE(mode->FlightEnhancements().WithAutoPilot()) << "too little cash buys nothing";
    EXPECT_EQ(Economy().GetAmount(CurrencyType::Cash), button->price - 1);
    driver.Click(std::string(Airport) + "Cockpit Upgrades/Panel/Close Button");
    EXPECT_EQ(ui->CurrentState(), AirportUiState::Standby);
}

TEST_F(FlightScreens, TheStripShowsMessagesOneAfterAnotherAndDropsTheOneOnScreen) {
    using Source::Ui::InFlight::InFlightNotificationEvent;
    const auto strip = Find<Source::Ui::InFlight::InFlightNotifications>();
    ASSERT_TRUE(strip);
    Seconds(3); // the messages of the start are shown
    std::vector<std::string> shown;
    // Steps frame by frame and notes each change of message, with one dash for an empty strip
    // after a message. The same message twice in a row leaves a single entry, so the record shows
    // order and gaps, not repeats.
    const auto record = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            game.engine.StepFrames(1);
            const auto& now = strip->CurrentlyDisplayed();
            if (now && (shown.empty() || shown.back() != now->message)) {
                shown.push_back(now->message);
            }
            if (!now && !shown.empty() && shown.back() != "-") {
                shown.push_back("-");
            }
        }
    };
    // Several in one frame, in order; the one on screen asked again is dropped, another is queued even twice.
    InFlightNotificationEvent("TAKE OFF", 0.5f).Call();
    InFlightNotificationEvent("TOUCH DOWN", 0.5f).Call();
    InFlightNotificationEvent("TAKE OFF", 0.5f).Call();
    // Half a second in, the first message is still up, with TOUCH DOWN alone waiting behind it.
    record(0.5);
    EXPECT_EQ(strip->Queued(), 1u) << "the third is the one on screen";
    InFlightNotificationEvent("TAKE OFF", 0.5f).Call();
    InFlightNotificationEvent("TAKE OFF", 0.5f).Call();
    // Both repeats of the message on screen were dropped, so the count is unchanged.
    EXPECT_EQ(strip->Queued(), 1u);
    InFlightNotificationEvent("CANNOT ABANDON AIRCRAFT", 0.5f).Call();
    InFlightNotificationEvent("CANNOT ABANDON AIRCRAFT", 0.5f).Call();
    // TOUCH DOWN plus the two new ones: a repeat is dropped when it equals the message on screen,
    // not when it equals one that waits.
    EXPECT_EQ(strip->Queued(), 3u) << "another is queued, twice";
    record(12);
    // TAKE OFF is here once though it was asked for four times.
    EXPECT_EQ(shown, (std::vector<std::string>{"TAKE OFF", "TOUCH DOWN", "CANNOT ABANDON AIRCRAFT", "-"}))
        << "the repeated one follows itself without a gap";
    EXPECT_FALSE(strip->NotificationsRunning());
    EXPECT_EQ(strip->textCanvas->GetAlpha(), 0);

    // After the queue ran empty, a new one starts it again; it rises by the distance while fading in.
    InFlightNotificationEvent("TOUCH DOWN", 1).Call();
    EXPECT_TRUE(strip->NotificationsRunning());
    Seconds(1.2);
    EXPECT_EQ(strip->textCanvas->GetAlpha(), 1);
    EXPECT_EQ(strip->text->GetText(), "TOUCH DOWN");
    const auto rect = Engine::RectTransform::Of(strip->text->GetSceneObject());
    // Faded in fully, the text has risen by the whole distance; by the end it has moved half of
    // that further, and it stays there once the message is gone.
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, strip->moveDistance);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, strip->moveDistance * 1.5f);
    EXPECT_FALSE(strip->CurrentlyDisplayed());
}

TEST_F(FlightScreens, TheStripShowsTheAircraftsOwnEventsAsTheirMessages) {
    const auto strip = Find<Source::Ui::InFlight::InFlightNotifications>();
    ASSERT_TRUE(strip);
    Seconds(3); // the messages of the start are shown
    const struct {
        const char* name;
        std::function<void()> raise;
        const char* message;
        float seconds;
    } cases[] = {
        {"the take-off",
         [] {
             TakeOffEvent({0, 0}).Call();
         },
         "TAKEOFF", 0.2f},
        {"a landing on the arrival airport", [] { LandedEvent(false).Call(); }, "TOUCHDOWN", 0.2f},
        {"a water landing", [] { LandedEvent(true).Call(); }, "TOUCHDOWN", 0.2f},
        {"a flip refused on the ground", [] { FlipRefusedEvent().Call(); }, "NO FLIP HERE", 0.25f},
        {"a crash the landing autopilot set down", [] { CrashAvertedEvent().Call(); }, "OOPSI!", 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The strip must be idle first, or the message seen a frame later could be one left from
        // the case before.
        ASSERT_FALSE(strip->NotificationsRunning());
        c.raise();
        game.engine.StepFrames(1);
        const auto& now = strip->CurrentlyDisplayed();
        ASSERT_TRUE(now);
        EXPECT_EQ(now->message, c.message);
        EXPECT_FLOAT_EQ(now->displayTime, c.seconds);
        // Long enough for display times of up to 0.25 s with their fades, so the strip is idle for
        // the next case.
        Seconds(2);
    }
}

TEST_F(FlightScreens, TheCardShowsTheDayAirportDaylightAndWeatherThenGoesOnGameTime) {
    using Source::Ui::PreFlight::PreFlightPanelController;
    const auto card = Find<PreFlightPanelController>();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->GetSceneObject().IsActiveSelf()) << "two seconds in";
    const auto cardCanvas = card->GetSceneObject().GetComponentInChildren<Engine::Canvas>();
    const auto screenCanvas = ui->GetSceneObject().GetComponentInChildren<Engine::Canvas>();
    ASSERT_TRUE(cardCanvas && screenCanvas);
    EXPECT_LT(cardCanvas->GetSortingOrder(), screenCanvas->GetSortingOrder()) << "the upgrades opened now cover it";
    EXPECT_EQ(card->dayText->GetText(), "DAY 1");
    EXPECT_EQ(card->airportText->GetText(), "Zakynthos");
    EXPECT_EQ(card->airportTextMirrored->GetText(), "Zakynthos");
    EXPECT_EQ(card->dayTimeIndicator.dayText->GetText(), "DAYTIME");
    EXPECT_EQ(card->dayTimeIndicator.dayNightIcon->GetSprite(), Engine::VectorSpriteRegistry::Shared().Find("UiSun"));
    ASSERT_NE(mode->WeatherInfo().profile, nullptr);
    const auto weather = card->weatherIndicator.weatherIcon->GetSprite();
    ASSERT_TRUE(weather);
    EXPECT_EQ(weather, Engine::VectorSpriteRegistry::Shared().Find(mode->WeatherInfo().profile->DisplaySprite()));
    Seconds(1.2);
    EXPECT_FALSE(card->GetSceneObject().IsActiveSelf()) << "gone after its clip";

    // Any shows as night; at time scale 0 the card stays; the completion runs once.
    const auto again = Spawn<PreFlightPanelController>(Content::Templates::Ui::PreFlightPanelTemplate);
    // Counts how often the completion runs; captured by reference, so it has to outlive the card's
    // animation.
    int done = 0;
    again->ShowAnimation("TEST FLIGHT", 12, mode->WeatherInfo(), Source::Environment::TimeOfDay::Any, [&] { ++done; });
    EXPECT_EQ(again->dayText->GetText(), "DAY 12");
    EXPECT_EQ(again->dayTimeIndicator.dayText->GetText(), "NIGHTTIME");
    EXPECT_EQ(again->dayTimeIndicator.dayNightIcon->GetSprite(), Engine::VectorSpriteRegistry::Shared().Find("UiMoon"));
    // The card runs on game time, so with the scale at 0 ten seconds of frames must not bring it
    // closer to its end.
    Engine::Time::SetTimeScale(0);
    Seconds(10);
    EXPECT_TRUE(again->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(done, 0);
    Engine::Time::SetTimeScale(1);
    // The clip still has its full length to run, as no game time has passed; hence the wait of the
    // clip's length plus a small margin.
    Seconds(again->animationClipLength + 0.1);
    EXPECT_FALSE(again->GetSceneObject().IsActiveSelf());
    // Well beyond the end, so that a completion run a second time would be counted.
    Seconds(5);
    EXPECT_EQ(done, 1);
}

TEST_F(FlightScreens, AFailurePanelEndsOnlyItsOwnPauseAndClosesAtTimeScaleZero) {
    using Source::Ui::InFlight::ComponentFailurePanel;
    auto& ticks = mode->GetWorld()->GetTickManager();
    // In a cockpit of its own, as the panels live in the aircraft's cockpit.
    std::vector<Ref<ComponentFailurePanel>> panels;
    // The template's function builds the objects while the actor is spawned and fills `panels`, so
    // both handles are there right after the call.
    mode->GetWorld()->SpawnActor(Engine::Template("Failures", [&](Engine::SceneObject& root) {
        root.AddComponent<Ovreline::Core::Actor>();
        auto canvas = Engine::UiFactory::CreateCanvas("Canvas", 60, Ref<Engine::SceneObject>(root));
        for (const char* name : {"Engine Fail Panel", "Flaps Fail Panel"}) {
            auto rect = Engine::UiFactory::CreateRect(canvas->GetSceneObject(), name, {600, 400});
            auto panel = rect->GetSceneObject().AddComponent<ComponentFailurePanel>();
            panel->closeButton = Engine::UiFactory::CreateButton(rect->GetSceneObject(), "Close", "CONTINUE");
            rect->GetSceneObject().SetActive(false);
            panels.push_back(panel);
        }
    }));
    auto engineFail = panels[0];
    auto flapsFail = panels[1];
    game.engine.StepFrames(2);

    flapsFail->ClosePanel(); // as the cockpit closes all four when it prepares
    EXPECT_FALSE(ticks.IsPaused()) << "a panel not shown resumes nothing";
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "resume"));

    engineFail->ShowPanel();
    EXPECT_TRUE(engineFail->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    // Two panels are now up and each holds a pause of its own. Closing the second must leave the
    // first one's in force, so the scale stays 0 until both are closed.
    flapsFail->ShowPanel();
    driver.Click("Failures/Flaps Fail Panel/Close");
    EXPECT_EQ(Engine::Time::TimeScale(), 0) << "the engine's panel still holds its pause";
    EXPECT_FALSE(flapsFail->GetSceneObject().IsActiveSelf());
    // The click has to work while game time stands still, or the pause could not be ended from the
    // screen.
    driver.Click("Failures/Engine Fail Panel/Close");
    EXPECT_FALSE(ticks.IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1) << "the old time scale is back";
    EXPECT_FALSE(engineFail->HoldsPause());
}

TEST_F(FlightScreens, TheCockpitsOrientationControlTurnsTheScreenAndTellsTheAircraft) {
    using Source::Tools::OrientationChangedEvent;
    struct Recorder {
        void On(const OrientationChangedEvent& event) { told.push_back(event.ScreenOrientation); }
        std::vector<int> told;
    } recorder;
    // Registered with a reference to a local object, so it must be unregistered before the test
    // ends; the event would otherwise keep calling a dead recorder.
    OrientationChangedEvent::Register(recorder, &Recorder::On);
    driver.Click("Orientation Button");
    // The request changes at once, while the screen itself is given some frames to follow, hence
    // the wait before the next check.
    EXPECT_EQ(Engine::Screen::RequestedOrientation(), Engine::ScreenOrientation::Portrait);
    Seconds(0.2);
    EXPECT_EQ(Engine::Screen::Orientation(), Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Aircraft()->InstrumentCluster(), Aircraft()->PortraitCockpit());
    driver.Click("Orientation Button");
    Seconds(0.2);
    EXPECT_EQ(Engine::Screen::Orientation(), Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Aircraft()->InstrumentCluster(), Aircraft()->LandscapeCockpit());
    OrientationChangedEvent::Unregister(recorder, &Recorder::On);
    // 1 is portrait and 3 landscape left: one event per turn, with none extra and none lost.
    EXPECT_EQ(recorder.told, (std::vector<int>{1, 3}));
}

/// The briefing's outcome table and lines, on briefings spawned over the flight as the mode would.
TEST_F(FlightScreens, TheBriefingShowsTheOutcomePartsScoreAndClaimButtons) {
    using Source::Ui::PostFlight::TransportBriefingPanel;
    struct Case {
        const char* name;
        FlightStatus flags;
        const char* outcome;
        bool claim;
    };
    // The flags are combined so that a worse outcome has to win over a better one: a crashed
    // aircraft in the water at the right airport is SUNK, not CRASHED or REACHED.
    const FlightStatus reached = FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport;
    const Case cases[] = {
        {"sunken", reached | FlightStatus::Crashed | FlightStatus::WaterLanded, "SUNK", false},
        {"crashed", reached | FlightStatus::Crashed, "CRASHED", false},
        {"water-landed", reached | FlightStatus::WaterLanded, "LANDED ON WATER", false},
        {"reached", reached, "REACHED", true},
        {"not reached", FlightStatus::TookOff, "NOT REACHED", false},
    };
    const auto tracker = Aircraft()->FlightTracker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetFlag adds to what is set, so the last case's flags are cleared first; otherwise a
        // crash would carry over into all later rows.
        tracker->UnsetFlag(FlightStatus::Crashed | FlightStatus::WaterLanded | reached);
        tracker->SetFlag(c.flags);
        auto briefing = Spawn<TransportBriefingPanel>(Content::Templates::Ui::TransportBriefingPanelTemplate);
        briefing->DoDebriefing(221, 0, 3, false, Source::Tasks::DailyTaskResults::NoResults());
        EXPECT_EQ(briefing->targetAirportReachedStatus->GetText(), c.outcome);
        // Either the ad offer with the small Next button shows, or the single Next button in their
        // place, so the player has a way on in both cases.
        EXPECT_EQ(briefing->doubleRouteRewardAdButton->GetSceneObject().IsActiveSelf(), c.claim);
        EXPECT_EQ(briefing->smallNextButton->GetSceneObject().IsActiveSelf(), c.claim);
        EXPECT_EQ(briefing->routeRewardAdReplacementNextButton->GetSceneObject().IsActiveSelf(), !c.claim);
        EXPECT_EQ(briefing->targetAirportName->GetText(), "Kefalonia");
        EXPECT_EQ(briefing->earnedCash->GetText(), "+221");
        // Destroyed at once instead of at the frame's end, so the next case's briefing stands
        // alone.
        Engine::DestroyImmediate(briefing->GetSceneObject());
    }

    // Parts: no gear line on an aircraft without gear, "Missing" for a part it lacks.
    auto briefing = Spawn<TransportBriefingPanel>(Content::Templates::Ui::TransportBriefingPanelTemplate);
    // The flaps are taken off before the debriefing, which reads the aircraft's parts. The landing
    // gear is different: this aircraft is of a kind without it, so the slot is hidden instead of
    // called missing.
    Engine::DestroyImmediate(*Aircraft()->GetSceneObject().GetComponentInChildren<Source::Aircrafts::WingFlaps>(true));
    // The fourth argument turns the landing bonus on: with true its line shows, with false, as in
    // the next test, it does not.
    briefing->DoDebriefing(0, 0, 0, true, Source::Tasks::DailyTaskResults::NoResults());
    EXPECT_EQ(briefing->engineStatus->GetText(), "OPERATIONAL");
    EXPECT_EQ(briefing->wingFlapsStatus->GetText(), "MISSING");
    EXPECT_FALSE(briefing->gearSlotSceneObject->IsActiveSelf());
    EXPECT_EQ(briefing->fuelLeftStatus->GetText(), "100 %");
    EXPECT_TRUE(briefing->landingBonusObject->IsActiveSelf());
    EXPECT_EQ(briefing->landingBonusRewardAmount->GetText(), "+ 2");
    EXPECT_FALSE(briefing->earnedCash2xMark->IsActiveSelf());
    EXPECT_EQ(Engine::Screen::RequestedOrientation(), Engine::ScreenOrientation::Portrait);
    ASSERT_TRUE(Aircraft()->PortraitCockpit());
    EXPECT_EQ(Aircraft()->InstrumentCluster(), Aircraft()->PortraitCockpit()) << "the cockpit behind it is upright";
}

TEST_F(FlightScreens, TheBriefingsKindsScoreOutOfTenAndByFuelLeftAndTasksShowOnlyInASeason) {
    using namespace Source::Ui::PostFlight;
    mode->FlightQuality()->SetQuality(87);
    auto challenge =
        Spawn<LandingChallengeBriefingPanel>(Content::Templates::Ui::LandingChallengeBriefingPanelTemplate);
    // 87 of 100 becomes 8 of 10: the remainder is cut off, not rounded, or it would read 9.
    challenge->DoDebriefing(0, 0, 0, false, Source::Tasks::DailyTaskResults::NoResults());
    EXPECT_EQ(challenge->fuelLeftStatus->GetText(), "8 / 10");

    // Just under half: 49.9 percent is shown as 49, again cut and not rounded.
    Fuel()->SetCurrentFuel(Fuel()->MaxFuelCapacity() * 0.499f);
    auto free = Spawn<FreeFlightBriefingPanel>(Content::Templates::Ui::FreeFlightBriefingPanelTemplate);
    Aircraft()->FlightTracker()->SetFlag(FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport);
    free->DoDebriefing(0, 0, 0, false, Source::Tasks::DailyTaskResults::NoResults());
    EXPECT_EQ(free->fuelLeftStatus->GetText(), "49 %");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "Fuel Status = 49 %"));
    EXPECT_FALSE(free->doubleRouteRewardAdButton->GetSceneObject().IsActiveSelf()) << "no offer, even reached";

    mode->FlightQuality()->SetQuality(49.5f); // half to even
    // Two tasks: the caption names the first by its number and sums up the rest as more, while the
    // reward is the total, 30 + 20 = 50.
    const Source::Tasks::DailyTaskResults tasks(mode, {{2, "fly-twice", 30, nullptr}, {3, "land-soft", 20, nullptr}});
    for (const bool season : {false, true}) {
        SCOPED_TRACE(season ? "in a season" : "no season");
        auto pass = Engine::Object::Create<Tests::SeasonPassDouble>();
        pass->active = season;
        // Set before the briefing is filled, as the season decides whether the task panel shows.
        mode->SetSeasonPass(pass);
        auto briefing = Spawn<TransportBriefingPanel>(Content::Templates::Ui::TransportBriefingPanelTemplate);
        briefing->DoDebriefing(0, 0, 0, false, tasks);
        // Rounded here, unlike the two briefings above: 49.5 gives 50, where cutting would give
        // 49.
        EXPECT_EQ(briefing->fuelLeftStatus->GetText(), "50 %");
        EXPECT_EQ(briefing->taskCompletedPanel->IsActiveSelf(), season);
        if (season) {
            EXPECT_EQ(briefing->taskCompletedText->GetText(), "TASK 2 AND MORE COMPLETED");
            EXPECT_EQ(briefing->dailyTaskRewardText->GetText(), "+50");
        }
        EXPECT_FALSE(briefing->landingBonusObject->IsActiveSelf());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The airport's refuel panel.

/// What the save file holds now: the cash and the selected aircraft's fuel.
std::pair<std::int32_t, float> Saved(const Source::Data::AircraftData& aircraft) {
    // Opens the file afresh, so the answer is what was written to disk and not what the running
    // game holds in memory.
    Source::Saves::Model::SaveFile file(4);
    EXPECT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 save(file);
    const auto status = save.AircraftSaves().Find(aircraft.Id());
    // -1 stands for an aircraft without a saved status, an amount that no expected tank can equal.
    return {save.GetCurrency(CurrencyType::Cash), status ? status->currentFuel : -1.0f};
}

TEST_F(FlightScreens, TheRefuelPanelFillsTheTankForCashOrAnAdBelowFullWithTheEngineOff) {
    using Source::Ui::PreFlight::RefuelState;
    auto ads = WatchedAds::Installed();
    const auto panel = ui->refuelState.Cast<RefuelState>();
    ASSERT_TRUE(panel);
    const float max = Fuel()->MaxFuelCapacity();
    const std::string view = std::string(Airport) + "Refuel/Panel/";
    struct Case {
        const char* name;
        float share; ///< of the maximum
        std::int32_t cash;
        bool engineOn;
        const char* percent;
        // Independent of `affordable`: at 99 % nothing is offered though the cash would do, while
        // at half with 69 cash both buttons are offered and the cash one is disabled.
        bool offered;
        bool affordable;
        const char* press; ///< "cash", "ad" or "" (nothing)
        float shareAfter;
        std::int32_t cashAfter;
    };
    // Filling costs 70 however much is missing: at half 70 - 70 leaves 0, at 98.9 % 500 - 70
    // leaves 430. Full begins at 99 % of the maximum and goes by the fuel, not by the text, so
    // 98.9 % reads 99 % and is still offered. 69 cash is one too little and stays as it is.
    const Case cases[] = {
        {"half, 70 cash", 0.5f, 70, false, "50%", true, true, "cash", 1, 0},
        {"half, 69 cash", 0.5f, 69, false, "50%", true, false, "cash", 0.5f, 69},
        {"half, 69 cash, by ad", 0.5f, 69, false, "50%", true, false, "ad", 1, 69},
        {"98.9 %", 0.989f, 500, false, "99%", true, true, "cash", 1, 430},
        {"99 % is full", 0.99f, 500, false, "99%", false, true, "", 0.99f, 500},
        {"full", 1, 500, false, "100%", false, true, "", 1, 500},
        {"12.5 % rounds to even", 0.125f, 500, false, "12%", true, true, "", 0.125f, 500},
        {"13.5 % rounds to even", 0.135f, 500, false, "14%", true, true, "", 0.135f, 500},
        {"engine on", 0.5f, 500, true, "50%", false, true, "ad", 0.5f, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fuel()->SetCurrentFuel(c.share * max);
        Economy().SetResource(c.cash, CurrencyType::Cash);
        if (c.engineOn) {
            Aircraft()->Bcm()->GetEngine()->EngineOn();
        }
        driver.Click(std::string(Airport) + "Refuel Button");
        ASSERT_EQ(ui->CurrentState(), AirportUiState::Refuel);
        Seconds(0.5); // scaled in
        EXPECT_EQ(panel->refuelAmountText->GetText(), c.percent);
        // A running engine burns a little meanwhile.
        EXPECT_NEAR(panel->refuelSlider->GetValue(), c.share * max, 0.05f);
        EXPECT_FLOAT_EQ(panel->refuelSlider->GetMaxValue(), max);
        EXPECT_EQ(panel->cashRibbon->GetText(), std::to_string(c.cash));
        EXPECT_EQ(driver.Shows(view + "Refuel Cash Button"), c.offered);
        EXPECT_EQ(driver.Shows(view + "Refuel Ads Button"), c.offered);
        // One of three things shows: the two refuel buttons, the full notice or the request to
        // turn the engine off.
        EXPECT_EQ(driver.Shows(view + "Fuel Tank Full"), !c.offered && !c.engineOn);
        EXPECT_EQ(driver.Shows(view + "Turn Off Engine"), c.engineOn);
        EXPECT_EQ(panel->refuelCashButton->IsInteractable(), c.affordable);
        EXPECT_EQ(panel->refuelButtonText->GetColor() == Source::Ui::Refuel::RefuelRules::UnaffordableColor,
                  !c.affordable);
        if (std::string(c.press) == "cash") {
            // Where the button is not offered it cannot be clicked, so its handler is called
            // directly; the tank must then stay as it was. A shown but disabled button is clicked
            // as usual and has to do nothing.
            c.offered ? driver.Click(view + "Refuel Cash Button") : panel->RefuelCash();
        } else if (std::string(c.press) == "ad") {
            c.offered ? driver.Click(view + "Refuel Ads Button") : panel->RefuelAds();
        }
        EXPECT_NEAR(Fuel()->CurrentFuelCapacity(), c.shareAfter * max, 0.05f);
        EXPECT_EQ(Economy().GetAmount(CurrencyType::Cash), c.cashAfter);
        // Only rows that filled the tank get here. The save is read back, since cash and fuel have
        // to be written together with the refuelling and not at some later save.
        if (c.shareAfter == 1 && c.share < 1) {
            EXPECT_EQ(panel->refuelAmountText->GetText(), "100%");
            EXPECT_TRUE(driver.Shows(view + "Fuel Tank Full"));
            const auto [savedCash, savedFuel] = Saved(*mode->ActiveAircraftData());
            EXPECT_EQ(savedCash, c.cashAfter) << "the save holds the cash taken";
            EXPECT_FLOAT_EQ(savedFuel, max) << "and the full tank";
        }
        if (c.engineOn) {
            // Done with the panel still open: the buttons must return without closing and opening
            // it again.
            Aircraft()->Bcm()->GetEngine()->EngineOff();
            EXPECT_TRUE(driver.Shows(view + "Refuel Cash Button")) << "the buttons come back with the engine off";
        }
        driver.Click(view + "Close Button");
        EXPECT_EQ(ui->CurrentState(), AirportUiState::Standby);
    }

    // An ad's reward that arrives while another view is shown still fills the tank.
    Fuel()->SetCurrentFuel(0.3f * max);
    // From here on the reward is held back, so that it can arrive after the panel was closed.
    ads->granting = false;
    driver.Click(std::string(Airport) + "Refuel Button");
    Seconds(0.5);
    driver.Click(view + "Refuel Ads Button");
    EXPECT_NEAR(Fuel()->CurrentFuelCapacity(), 0.3f * max, 0.05f) << "not watched yet";
    driver.Click(view + "Close Button");
    WatchedAds::RewardRefuel();
    EXPECT_FLOAT_EQ(Fuel()->CurrentFuelCapacity(), max);
    // Three requests: the row filled by ad, the row with the engine on, whose reward left the tank
    // at half, and the one just above.
    EXPECT_EQ(ads->Asked("RefuelAircraft"), 3u);

    // The info panel opens and closes.
    driver.Click(std::string(Airport) + "Refuel Button");
    Seconds(0.5);
    driver.Click(view + "Info Button");
    EXPECT_TRUE(driver.Shows(view + "Info Panel"));
    driver.Click(view + "Info Panel/Close Info Button");
    EXPECT_FALSE(driver.Shows(view + "Info Panel"));
}

// ---------------------------------------------------------------------------------------------------------------
// Played through the screens, drawn.

class DrawnFlight : public FlightScreens {
protected:
    // The same fixture with off-screen drawing, which the screenshots need.
    DrawnFlight() : FlightScreens(Tests::OffscreenOptions()) {}
};

/// The card, the airport's views in both orientations, the exit on the ground, the briefing in portrait with its
/// offer paid once, and back to the menu. The pictures are kept as artefacts (artefacts/Flight*.png), not compared.
TEST_F(DrawnFlight, FromTheCardThroughTheExitAndTheBriefingBackToTheMenu) {
    auto ads = WatchedAds::Installed();
    EXPECT_TRUE(game.Screenshot("artefacts/FlightCardLandscape.png"));
    Seconds(1.5);
    EXPECT_TRUE(game.Screenshot("artefacts/FlightAirportLandscape.png"));
    driver.Click(std::string(Airport) + "Upgrades Button");
    Seconds(0.5);
    driver.Click(std::string(Airport) + "Cockpit Upgrades/Enhancement NO FAILURES");
    Seconds(0.5);
    EXPECT_TRUE(game.Screenshot("artefacts/FlightUpgradesLandscape.png"));
    driver.Click(std::string(Airport) + "Cockpit Upgrades/Panel/Close Button");
    // A part-filled tank with the engine off, so the picture shows both refuel buttons.
    Fuel()->SetCurrentFuel(Fuel()->MaxFuelCapacity() * 0.42f);
    driver.Click(std::string(Airport) + "Refuel Button");
    Seconds(0.5);
    EXPECT_TRUE(game.Screenshot("artefacts/FlightRefuelLandscape.png"));
    driver.Click(std::string(Airport) + "Refuel/Panel/Close Button");

    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    // 1 is the number for portrait. The line before turned the screen; the event tells the
    // listeners about it.
    Source::Tools::OrientationChangedEvent(1).Call();
    Seconds(0.5);
    EXPECT_TRUE(game.Screenshot("artefacts/FlightAirportPortrait.png"));
    driver.Click(std::string(Airport) + "Refuel Button");
    Seconds(0.5);
    EXPECT_TRUE(game.Screenshot("artefacts/FlightRefuelPortrait.png"));
    driver.Click(std::string(Airport) + "Refuel/Panel/Close Button");
    Source::Ui::InFlight::InFlightNotificationEvent("CANNOT ABANDON AIRCRAFT", 2).Call();
    // Past the fade-in and within the two seconds of display, so the message is fully visible in
    // the picture.
    Seconds(1.2);
    EXPECT_TRUE(game.Screenshot("artefacts/FlightMessagePortrait.png"));

    // Exit on the ground without flying: the briefing, upright.
    driver.Click(std::string(Airport) + "Standby/Exit Button/Exit");
    ASSERT_TRUE(mode->BriefingPanel());
    Seconds(0.5);
    EXPECT_EQ(Engine::Screen::Orientation(), Engine::ScreenOrientation::Portrait);
    // No flag was set by hand, so the flight counts as not reached and brings no offer to double
    // its reward.
    EXPECT_EQ(driver.Text("TransportBriefingPanel/Panel/Outcome"), "NOT REACHED");
    EXPECT_FALSE(driver.Shows("TransportBriefingPanel/Panel/Double Route Reward Ad Button"));
    EXPECT_TRUE(game.Screenshot("artefacts/FlightBriefingPortrait.png"));
    driver.Click("TransportBriefingPanel/Panel/Next Button");
    EXPECT_TRUE(game.StepUntilMode<Source::System::MainMenuGameMode>());
}

TEST_F(DrawnFlight, AReachedFlightsBriefingPaysItsDoubleCashAdOnce) {
    auto ads = WatchedAds::Installed();
    auto shop = Engine::Object::Create<Tests::ShopDouble>();
    shop->doubleCash = true;
    mode->SetShopSubsystem(shop);
    // The flags alone make it a finished flight; the test does not fly the aircraft anywhere.
    Aircraft()->FlightTracker()->SetFlag(FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport |
                                         FlightStatus::TouchedDown);
    Seconds(2);
    driver.Click(std::string(Airport) + "Standby/Exit Button/Exit");
    const auto briefing = mode->BriefingPanel();
    ASSERT_TRUE(briefing);
    const std::int32_t paid = briefing->LastDebriefing().totalRouteCashReward;
    // 210 * 1.05 is 220.5 and is brought to 221 before the doubling, since 442 is 2 * 221 while
    // 220.5 doubled would be 441.
    EXPECT_EQ(paid, 442) << "210 at the starter's 1.05, doubled";
    EXPECT_TRUE(briefing->earnedCash2xMark->IsActiveSelf());
    EXPECT_TRUE(briefing->flightStarProgress->GetSceneObject().IsActiveInHierarchy()) << "the route's stars";
    Seconds(0.5);                                                                // the screen turns upright
    // The prompt lies over the briefing and would cover it in the pictures.
    driver.Click("InAppReviewer/ReviewDialog/Backdrop/LikeTheGame/CloseButton"); // the review prompt over it
    Seconds(1);
    EXPECT_TRUE(game.Screenshot("artefacts/FlightBriefingReachedPortrait.png"));
    Source::Tools::OrientationChangedEvent::Turn(Engine::ScreenOrientation::LandscapeLeft);
    Seconds(0.5);
    EXPECT_TRUE(game.Screenshot("artefacts/FlightBriefingReachedLandscape.png"));
    Source::Tools::OrientationChangedEvent::Turn(Engine::ScreenOrientation::Portrait);
    Seconds(0.5);
    // Read after the flight's own reward was paid, so the difference below is the ad's alone.
    const std::int32_t cash = Economy().GetAmount(CurrencyType::Cash);
    EXPECT_EQ(briefing->currentCash->GetText(), std::to_string(cash));
    driver.Click("TransportBriefingPanel/Panel/Double Route Reward Ad Button");
    EXPECT_EQ(ads->Asked("DoubleRouteReward"), 1u);
    // The ad adds twice the paid amount, 2 * 442 = 884, on top of the 442 already received.
    EXPECT_EQ(Economy().GetAmount(CurrencyType::Cash), cash + 2 * paid) << "the doubled cash doubled again";
    EXPECT_EQ(briefing->earnedCash->GetText(), "+" + std::to_string(briefing->rewardMultiplier * paid));
    EXPECT_EQ(briefing->currentCash->GetText(), std::to_string(cash + 2 * paid)) << "the counter shows the total";
    EXPECT_FALSE(driver.Shows("TransportBriefingPanel/Panel/Double Route Reward Ad Button"));
    // The reward arrives a second time, now without a request, and must leave the cash as it is.
    WatchedAds::RewardDoubleRoute();
    EXPECT_EQ(Economy().GetAmount(CurrencyType::Cash), cash + 2 * paid) << "paid once";
    driver.Click("TransportBriefingPanel/Panel/Next Button");
    EXPECT_TRUE(game.StepUntilMode<Source::System::MainMenuGameMode>());
}

} // namespace
