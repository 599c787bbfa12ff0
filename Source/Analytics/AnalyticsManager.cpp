/*
 * Builds named events with JSON arguments and hands them to the engine's attribution service,
 * nearly all through Send. Instance creates the manager on demand and installs that same object as
 * the IAnalyticsManager, so both routes share its state. That state is a flag that the landing
 * event sets and the tutorial-completed event clears. The two failure reports also write what they
 * sent to the log.
 */
#include "Source/Analytics/AnalyticsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/AttributionService.h"
#include "Engine/Device/DevicePlatform.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Data/AircraftData.h"
#include "Source/Saves/SaveGameException.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/SettingsStore.h"

#include <fmt/format.h>
#include <typeinfo>

namespace Source::Analytics {

namespace {

// The static is built on the first call and returned by reference, so Instance can fill it in
// place.
Engine::Ref<AnalyticsManager>& Live() {
    static Engine::Ref<AnalyticsManager> live;
    return live;
}

} // namespace

Engine::Ref<AnalyticsManager> AnalyticsManager::Instance() {
    Engine::Ref<AnalyticsManager>& live = Live();
    if (!live) {
        auto object = Engine::SceneObject::Create("Default Analytics Manager");
        Engine::SceneManager::DontDestroyOnLoad(object);
        live = object->AddComponent<AnalyticsManager>();
        // The cast crosses to the interface side of the same object and shares its ownership; a
        // new shared_ptr made from the raw pointer would keep a separate count and delete the
        // object twice.
        Tools::ServiceInstance<IAnalyticsManager>::Install(
            std::dynamic_pointer_cast<IAnalyticsManager>(live->shared_from_this()));
    }
    return live;
}

// ordered_json keeps the keys in the order written, where plain nlohmann::json would sort them by
// name.
void AnalyticsManager::Send(const std::string& name, const nlohmann::ordered_json& arguments) {
    Engine::AttributionService::SendEvent(name, arguments);
}

void AnalyticsManager::TriggerTransactionFailed(const std::string& productId, const std::string& reason) {
    const std::string& platform = Engine::DevicePlatform::Name();
    Send(transactionFailed, {{"productID", productId}, {"platform", platform}, {"failureReason", reason}});
    Engine::Log::Info(fmt::format("TransactionFailed Sent. ProductID = {}.  Platform = {}. The ExceptionReason is {}",
                                  productId, platform, reason));
}

void AnalyticsManager::TriggerSaveLoadFailure(const std::exception& error) {
    // The pointer form of dynamic_cast yields null instead of throwing, so a std::runtime_error is
    // reported as UnexpectedError.
    const auto* saveError = dynamic_cast<const Saves::SaveGameException*>(&error);
    const auto reason =
        saveError != nullptr ? saveError->ExceptionReason() : Saves::SaveGameException::Reason::UnexpectedError;
    // Through a reference to a polymorphic type, typeid gives the class actually thrown, not
    // std::exception.
    const std::string type = Engine::TypeName(typeid(error));
    const std::string reasonName(Saves::ToString(reason));
    Send(saveLoadFailure, {{"exceptionType", type}, {"exceptionMessage", error.what()}, {"reason", reasonName}});
    Engine::Log::Info(
        fmt::format("SaveLoadFailure Sent. ExceptionType = {}.  ExceptionMessage = {}. The ExceptionReason is {}", type,
                    error.what(), reasonName));
}

void AnalyticsManager::TriggerProgressionDayEvent(std::int32_t progressionDay) {
    // The double braces matter: {{name, 3}} makes an object with one key, while {name, 3} would
    // make a two-element array.
    Send(dayOfFlightEventName, {{dayOfFlightParameterName, progressionDay}});
}

void AnalyticsManager::TriggerGameModeStarted(const std::string& modeName, const Data::AircraftData& aircraft) {
    // isIap travels as the text Yes or No, unlike the tutorial events, which send JSON booleans.
    Send(gameModeStartedEventName, {{gameModeStartedParameterName, modeName},
                                    {"aircraft", aircraft.vehicleName},
                                    {"aircraftLevel", aircraft.CurrentLevel()},
                                    {"isIap", aircraft.IsIapVehicle() ? "Yes" : "No"}});
}

void AnalyticsManager::TriggerPrivacyPolicyAcceptedEvent() {
    // Bypasses Send, which requires an arguments object.
    Engine::AttributionService::SendEvent("PrivacyPolicyAccepted");
}

void AnalyticsManager::TriggerAirlineNameEnteredEvent(bool entered) {
    Send(airLineNameEnteredEventName, {{airLineNameEnteredParameterName, entered}});
}

void AnalyticsManager::TriggerTutorialPlayedOnPromptEvent(bool played) {
    Send(tutorialPlayedOnPromptEventName, {{tutorialPlayedOnPromptParameterName, played}});
}

void AnalyticsManager::TriggerTutorialTakeOffStepsCompletedEvent(bool completed) {
    Send(tutorialTakeOffStepsCompletedEventName, {{tutorialTakeOffStepsCompletedParameterName, completed}});
}

void AnalyticsManager::TriggerTutorialFlyingStepsCompletedEvent(bool completed) {
    Send(tutorialFlyingStepsCompletedEventName, {{tutorialFlyingStepsCompletedParameterName, completed}});
}

void AnalyticsManager::TriggerTutorialLandingStepsCompletedEvent(bool completed) {
    // The first call decides what is reported: after a false, a later true is dropped until the
    // tutorial-completed event clears the flag.
    if (isTutorialLandingEventSent) {
        return;
    }
    isTutorialLandingEventSent = true;
    Send(tutorialLandingStepsCompletedEventName, {{tutorialLandingStepsCompletedParameterName, completed}});
}

void AnalyticsManager::TriggerTutorialCompletedSuccessfulEvent(bool completed) {
    // Cleared whatever the value of completed, so a false also lets the next landing event
    // through.
    isTutorialLandingEventSent = false;
    Send(tutorialCompletedSuccessfullyEventName, {{tutorialCompletedSuccessfullyParameterName, completed}});
}

void AnalyticsManager::TriggerTutorialStartedOnDemand() {
    // The count is raised before it is read back for the event, so a stored 2 goes out as 3.
    Tools::SettingsStore::SetTutorialOnDemand(Tools::SettingsStore::TutorialOnDemand() + 1);
    Send(tutorialStartedOnDemandEventName,
         {{tutorialStartedOnDemandParameterName, Tools::SettingsStore::TutorialOnDemand()}});
}

void AnalyticsManager::TriggerAircraftUnlockedEvent(const Data::AircraftData& aircraft) {
    // Identifies the aircraft by id, whereas the game-mode event uses its vehicle name.
    Send(aircraftUnlockedEventName, {{aircraftUnlockedParameterName, aircraft.Id()}});
}

void AnalyticsManager::TriggerCrateOpened(std::int32_t crateId) {
    Send(crateOpenedEventName, {{crateOpenedParameterName, crateId}});
}

void AnalyticsManager::TriggerQuestCompleted(std::int32_t questNumber) {
    Send(questCompletedEventName, {{questCompletedParameterName, questNumber}});
}

} // namespace Source::Analytics
