/*
 * Shows save and load failures to the player and offers to mail a report. The two event handlers
 * choose a set of texts and pass it to ShowFailure, which stores the report, writes the
 * description, opens the panel and informs analytics. The stored report later becomes the mail's
 * body. Both buttons close the panel.
 */
#include "Source/Ui/SaveLoadErrorPanel.h"

#include "Engine/Core/Format.h"
#include "Engine/Device/Links.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"

#include <algorithm>
#include <cctype>

namespace Source::Ui {

using Saves::SaveGameException;
using Saves::Events::LoadingSaveFailedEvent;
using Saves::Events::SavingSaveFailedEvent;

// The wording for one kind of failure. `report` is formatted with message, reason and stack trace,
// `description` with the reason alone; `warning` is added when the failure's reason equals
// `specialReason`.
struct SaveLoadErrorPanel::Texts {
    const char* report;
    const char* description;
    SaveGameException::Reason specialReason;
    const char* warning;
};

namespace {

constexpr const char* MailSubject = "Skyvora: Error Report";

// True if there is at least one character that is not white space. The unsigned char matters:
// std::isspace is undefined for negative values other than EOF.
bool HasText(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) == 0; });
}

void ReportToAnalytics(const std::exception_ptr& failure) {
    auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get();
    if (!analytics || !failure) {
        return;
    }
    // An exception_ptr cannot be read directly, so it is rethrown to reach the object inside.
    // Anything not derived from std::exception is reported under a general message.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        analytics->TriggerSaveLoadFailure(error);
    } catch (...) {
        analytics->TriggerSaveLoadFailure(std::runtime_error("An unknown exception"));
    }
}

} // namespace

void SaveLoadErrorPanel::OnCreated() {
    Actor::OnCreated();
    // Subscribed at creation, ahead of BeginPlay, so that a failure in between is still caught.
    if (!subscribed) {
        LoadingSaveFailedEvent::Register(*this, &SaveLoadErrorPanel::OnLoadFailed);
        SavingSaveFailedEvent::Register(*this, &SaveLoadErrorPanel::OnSaveFailed);
        subscribed = true;
    }
    // These callbacks hold a bare `this`, so OnDestroyed has to remove them.
    closeListener = ListenToClicks(closeButton, [this] { OnCloseButtonClick(); });
    mailListener = ListenToClicks(sendEmailButton, [this] { OnSendEmailButtonClick(); });
}

void SaveLoadErrorPanel::BeginPlay() {
    Actor::BeginPlay();
    // A failure received before this point has already filled the report and keeps the panel open;
    // otherwise it starts hidden.
    GetSceneObject().SetActive(HasText(loadException));
}

void SaveLoadErrorPanel::OnDestroyed() {
    if (subscribed) {
        LoadingSaveFailedEvent::Unregister(*this, &SaveLoadErrorPanel::OnLoadFailed);
        SavingSaveFailedEvent::Unregister(*this, &SaveLoadErrorPanel::OnSaveFailed);
        subscribed = false;
    }
    UnlistenClicks(closeButton, closeListener);
    UnlistenClicks(sendEmailButton, mailListener);
    Actor::OnDestroyed();
}

void SaveLoadErrorPanel::OnCloseButtonClick() {
    PlayClickSound();
    GetSceneObject().SetActive(false);
}

std::string SaveLoadErrorPanel::MailBody() const {
    return "Please DON'T REMOVE:\n" + loadException;
}

void SaveLoadErrorPanel::OnSendEmailButtonClick() {
    PlayClickSound();
    Engine::Links::Open(Engine::Links::MailTo(support ? support->supportAddress : "", MailSubject, MailBody()));
    GetSceneObject().SetActive(false);
}

void SaveLoadErrorPanel::OnLoadFailed(const LoadingSaveFailedEvent& hook) {
    static const Texts load{
        "Save File failed loading: {0}\nReason: {1}\n{2}",
        "Failed to load your save file. Reason: {0}\nPlease send us an error report via the button below",
        SaveGameException::Reason::FileEmpty,
        "<b><color=red>A previous attempt to save the progress has failed and there is no progress to load.\nA "
        "common cause is that you have no disk space left on your device.</color></b>"};
    ShowFailure(hook, load);
}

void SaveLoadErrorPanel::OnSaveFailed(const SavingSaveFailedEvent& hook) {
    static const Texts save{
        "Save File failed saving: {0}\nReason: {1}\n{2}",
        "Failed to save your progress. Reason: {0}\nPlease send us an error report via the button below",
        SaveGameException::Reason::DiskFull,
        "<b><color=red>Your device has no space left to store the save data.\nPlease ensure that enough space is "
        "available to save your progress!</color></b>"};
    ShowFailure(hook, save);
}

void SaveLoadErrorPanel::ShowFailure(const Saves::Events::SaveFailure& failure, const Texts& texts) {
    const std::string reason(Saves::ToString(failure.Reason()));
    // Replaces the previous report, so the mail carries the latest failure only.
    loadException = Engine::Format(texts.report, failure.Message(), reason, failure.StackTrace());
    std::string description = Engine::Format(texts.description, reason);
    // For a load that failed with FileEmpty, the description is followed by the disk space
    // warning; a load failing for another reason shows the description alone.
    if (failure.Reason() == texts.specialReason) {
        description += texts.warning;
        description += "\n";
    }
    if (errorDescription) {
        errorDescription->SetText(description);
    }
    GetSceneObject().SetActive(true);
    // Comes last, once the player can already see the message.
    ReportToAnalytics(failure.Exception());
}

} // namespace Source::Ui
