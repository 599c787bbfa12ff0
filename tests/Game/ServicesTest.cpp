/*
 * Drives a real game flight and menu through simulated time and on-screen clicks, then checks what
 * the review, ad, link and analytics services were asked to do. The fixture starts a flight in its
 * constructor, and the tests reach widgets by scene path through the screen driver. Results are
 * read from the services' static records, from the live game mode and from a freshly opened save
 * file, which tells an answer held in memory from one already written. Nothing advances between
 * clicks unless the engine is stepped, so each wait belongs to the sequence being tested.
 */
#include "Engine/Device/AdService.h"
#include "Engine/Device/Links.h"
#include "Engine/Device/ReviewService.h"
#include "Source/Ads/AdsManager.h"
#include "Source/AdsEvents.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/IAdsManager.h"
#include "Source/InAppReviewer.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/Tools/ServiceInstance.h"
#include "tests/Game/FlightGame.h"
#include "tests/Game/MenuScene.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using Source::Aircrafts::Tracking::FlightStatus;

// Path prefixes end in a slash because the tests append the child's name directly: LikePage +
// "YesButton" gives the button's whole path.
constexpr const char* Airport = "AirportUi/Canvas/";
constexpr const char* LikePage = "InAppReviewer/ReviewDialog/Backdrop/LikeTheGame/";
constexpr const char* FeedbackPage = "InAppReviewer/ReviewDialog/Backdrop/PleaseGiveFeedback/";

/// The route flight of a new game through the real content, with the real services on their stand-ins.
class ServicesFlight : public ::testing::Test {
public:
    explicit ServicesFlight(const Engine::PlatformOptions& options = {}) : game(options) {
        mode = game.Fly();
        // A constructor can't use the ASSERT_ macros, which return from the enclosing function, so
        // a missing mode is recorded here without stopping.
        EXPECT_TRUE(mode);
    }

    void Seconds(double seconds) { game.engine.StepSeconds(seconds); }
    Source::InAppReviewer& Reviewer() const { return *mode->InAppReviewPanel(); }
    /// Lands at the destination and leaves the aircraft: the briefing, and the review prompt over it.
    void LandAndExit() {
        // Setting the three flags together stands in for flying the route; the steps that follow
        // give the game time to react before the exit button is clicked.
        mode->ActiveAircraft()->FlightTracker()->SetFlag(
            FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport | FlightStatus::TouchedDown);
        Seconds(2);
        driver.Click(std::string(Airport) + "Standby/Exit Button/Exit");
        Seconds(0.5);
    }
    /// The save file's "reviewed".
    static bool SavedReviewed() {
        // Opens the file anew instead of asking the mode's save data, so the result is what has
        // been written and not what is held in memory.
        Source::Saves::Model::SaveFile file(4);
        EXPECT_TRUE(file.Open());
        return Source::Saves::Data::SaveDataV4(file).Reviewed();
    }

    // Declaration order matters: the log is built first and destroyed last, so it spans the game's
    // whole life. The driver takes the game's engine and must come after it, and the mode
    // reference is released before the game goes.
    Tests::LogCapture log;
    Tests::FlightGame game;
    Engine::Ref<Source::System::TransporterGameMode> mode;
    Tests::ScreenDriver driver{game.engine};
};

class DrawnServicesFlight : public ServicesFlight {
protected:
    // Both tests of this fixture take screenshots, so the game is started with the offscreen
    // options.
    DrawnServicesFlight() : ServicesFlight(Tests::OffscreenOptions()) {}
};

// Yes is remembered before the platform is asked, and reaches the file with the scene's end.
TEST_F(ServicesFlight, AfterASuccessfulFlightYesAsksTheReviewServiceOnceAndIsNeverAskedAgain) {
    EXPECT_FALSE(driver.Shows(std::string(LikePage) + "YesButton")) << "hidden until the flight's end";
    LandAndExit();
    ASSERT_TRUE(driver.Shows(std::string(LikePage) + "YesButton"));
    driver.Click(std::string(LikePage) + "YesButton");
    Seconds(0.2);
    EXPECT_FALSE(Reviewer().IsShown());
    // Comparing the whole list checks the order and also that neither call was made twice.
    EXPECT_EQ(Engine::ReviewService::Calls(), (std::vector<std::string>{"RequestReviewInfo", "LaunchReviewFlow"}));
    Reviewer().StartReviewProcess();
    EXPECT_FALSE(Reviewer().IsShown()) << "answered";
    EXPECT_FALSE(SavedReviewed()) << "the file follows at the next save";
    driver.Click("TransportBriefingPanel/Panel/Small Next Button"); // beside the offer to double the cash
    // Going back to the menu ends the flight's scene, and that writes the answer; the same file
    // read gave false just before.
    ASSERT_TRUE(game.StepUntilMode<Source::System::MainMenuGameMode>());
    EXPECT_TRUE(SavedReviewed());
}

// A failed review request shows nothing, and the prompt stays answered.
TEST_F(ServicesFlight, AReviewServiceThatFailsLeavesThePromptAnsweredAndCloseAnswersItToo) {
    // Set before the landing so that the first request already fails; the launch call must then be
    // absent from the record.
    Engine::ReviewService::SetError("not available");
    LandAndExit();
    driver.Click(std::string(LikePage) + "YesButton");
    Seconds(0.2);
    EXPECT_EQ(Engine::ReviewService::Calls(), std::vector<std::string>{"RequestReviewInfo"});
    EXPECT_TRUE(Reviewer().reviewed);

    // Clearing the flag lets the prompt open again in the same flight, so the close button is
    // tested without a second landing.
    Reviewer().reviewed = false; // as the in-flight cheat does
    Reviewer().StartReviewProcess();
    driver.Click(std::string(LikePage) + "CloseButton");
    EXPECT_FALSE(Reviewer().IsShown());
    Reviewer().StartReviewProcess();
    EXPECT_FALSE(Reviewer().IsShown()) << "closed is answered";
    EXPECT_TRUE(mode->SaveGame()->SaveData()->Reviewed()) << "in the view at once";
}

// Both pages drawn (artefacts/ReviewLike.png, artefacts/ReviewFeedback.png); no, then feedback opens the mail.
TEST_F(DrawnServicesFlight, NoTurnsToTheFeedbackPageWhoseButtonOpensTheFeedbackMail) {
    // The list of opened links is static, so it is emptied for the count of one below to belong to
    // this test.
    Engine::Links::ClearOpened();
    LandAndExit();
    EXPECT_TRUE(game.Screenshot("artefacts/ReviewLike.png"));
    driver.Click(std::string(LikePage) + "NoButton");
    EXPECT_FALSE(driver.Shows(std::string(LikePage) + "YesButton"));
    ASSERT_TRUE(driver.Shows(std::string(FeedbackPage) + "SendFeedbackButton"));
    EXPECT_TRUE(game.Screenshot("artefacts/ReviewFeedback.png"));
    driver.Click(std::string(FeedbackPage) + "SendFeedbackButton");
    ASSERT_EQ(Engine::Links::Opened().size(), 1u);
    // The text is percent-encoded for a URL: %20 is a space and %3A a colon.
    EXPECT_EQ(Engine::Links::Opened()[0], "mailto:support@skyvora.example?subject=Skyvora%20Feedback&body=Please%20"
                                          "write%20your%20message%20here%3A");
    EXPECT_FALSE(Reviewer().IsShown());
    EXPECT_TRUE(Reviewer().reviewed);
    EXPECT_TRUE(Engine::ReviewService::Calls().empty());
}

// The airport's refuel by ad on the real ads manager: the card plays, then the tank is full and in the save.
TEST_F(DrawnServicesFlight, ARefuelByAdPlaysTheCardThenFillsTheTankAndTheSave) {
    // The cast gives null if another implementation of the interface is registered, so the test
    // can't pass on a double.
    const auto ads =
        std::dynamic_pointer_cast<Source::Ads::AdsManager>(Source::Tools::ServiceInstance<Source::IAdsManager>::Get());
    ASSERT_TRUE(ads) << "the real manager, made by the main menu's game mode";
    EXPECT_TRUE(ads->RewardedAdLoaded());
    const auto fuel = mode->ActiveAircraft()->Bcm()->GetFuelSystem();
    const float max = fuel->MaxFuelCapacity();
    // A tank at 40% tells the two outcomes apart: a skipped ad leaves 0.4 of the maximum, a
    // watched one leaves all of it.
    fuel->SetCurrentFuel(0.4f * max);
    const std::string view = std::string(Airport) + "Refuel/Panel/";
    driver.Click(std::string(Airport) + "Refuel Button");
    Seconds(0.5);

    // A skipped ad pays nothing.
    Engine::AdService::SetNextEnding(Engine::AdService::Ending::Skipped);
    driver.Click(view + "Refuel Ads Button");
    EXPECT_TRUE(driver.Shows("AdStandIn/Card"));
    Seconds(2.5);
    EXPECT_FALSE(driver.Exists("AdStandIn/Card")) << "the card goes with the ad";
    EXPECT_NEAR(fuel->CurrentFuelCapacity(), 0.4f * max, 0.05f);

    Seconds(1.5); // the next ad loads
    driver.Click(view + "Refuel Ads Button");
    ASSERT_TRUE(driver.Shows("AdStandIn/Card"));
    EXPECT_EQ(driver.Text("AdStandIn/Card"), "Rewarded ad: RefuelAircraft");
    EXPECT_TRUE(game.Screenshot("artefacts/AdStandInCard.png"));
    EXPECT_NEAR(fuel->CurrentFuelCapacity(), 0.4f * max, 0.05f) << "not watched yet";
    Seconds(2.5);
    EXPECT_FLOAT_EQ(fuel->CurrentFuelCapacity(), max);
    // No scene change has happened since the ad ended, so finding the fuel here shows that the
    // refuel itself was saved.
    Source::Saves::Model::SaveFile file(4);
    ASSERT_TRUE(file.Open());
    const auto status = Source::Saves::Data::SaveDataV4(file).AircraftSaves().Find(mode->ActiveAircraftData()->Id());
    ASSERT_TRUE(status);
    EXPECT_FLOAT_EQ(status->currentFuel, max) << "the save holds the fuel";
}

// With the no-ads bonus the reward comes inside the request and the ad service is not touched.
TEST_F(ServicesFlight, WithTheNoAdsBonusARequestPaysAtOnceWithoutTheAdService) {
    auto shop = Engine::Object::Create<Tests::ShopDouble>();
    shop->noAds = true;
    mode->SetShopSubsystem(shop);
    struct Paid {
        void On(const Source::RefuelAircraftAdEvent&) { ++count; }
        int count = 0;
    } paid;
    Source::RefuelAircraftAdEvent::Register(paid, &Paid::On);
    // A copy taken before the request, as starting the game may already have made calls; equality
    // afterwards means the request added none.
    const std::vector<std::string> calls = Engine::AdService::Calls();
    // No time is stepped between this request and the count, so a count of 1 proves that the
    // reward came before the call returned.
    Source::Tools::ServiceInstance<Source::IAdsManager>::Get()->RefuelForAds();
    // Unregistered before the listener, a local variable, goes out of scope.
    Source::RefuelAircraftAdEvent::Unregister(paid, &Paid::On);
    EXPECT_EQ(paid.count, 1);
    EXPECT_EQ(Engine::AdService::Calls(), calls);
    EXPECT_FALSE(Engine::AdService::IsPlaying());
}

// A new player's first screens and first flight, reported by the real analytics manager to the data folder.
TEST(Analytics, ANewGameLeavesItsFirstRunAndFlightEventsInTheDataFolder) {
    Tests::LogCapture log;
    // Declared outside the inner block so that the folder outlives the menu scene and can still be
    // read once the scene is gone.
    Tests::TempDataFolder data;
    // Reads the whole file again on each call, one JSON object a line. A line without "event"
    // gives an empty name, and a file that can't be opened gives an empty list.
    const auto events = [&] {
        std::vector<std::string> names;
        std::ifstream in(data / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            names.push_back(nlohmann::json::parse(line).value("event", ""));
        }
        return names;
    };
    {
        Tests::MenuScene menu(false);
        Tests::ScreenDriver driver(menu.engine);
        driver.Click("MainMenuManager/PrivacyPolicyState/Panel/AcceptPrivacyPolicyButton");
        // The name offered is taken as it stands.
        driver.Click("MainMenuManager/AirlineRenameState/Panel/NextButton");
        driver.Click("MainMenuManager/TutorialSuggestionState/Panel/SkipTutorialButton");
        EXPECT_EQ(events(),
                  (std::vector<std::string>{"PrivacyPolicyAccepted", "AirLineNameEntered", "TutorialPlayedOnPrompt"}));
        // The load is asynchronous, so the engine is stepped for six seconds to let the flight
        // scene start and report.
        Ovreline::Core::LevelManager::LoadLevelAsync("TransporterGameMode");
        menu.engine.StepSeconds(6);
    }
    // Stops here on any other count, since the next line reads index 3.
    ASSERT_EQ(events().size(), 4u);
    EXPECT_EQ(events()[3], "GameModeStarted");
}

} // namespace
