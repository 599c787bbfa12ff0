#include "Source/Ui/InFlight/InFlightNotifications.h"

#include "Engine/Localisation/TranslationService.h"

namespace Source::Ui::InFlight {

void InFlightNotifications::BeginPlay() {
    Actor::BeginPlay();
    InFlightNotificationEvent::Register(*this, &InFlightNotifications::OnNotification);
    Show({});
}

void InFlightNotifications::OnDestroyed() {
    Actor::OnDestroyed();
    InFlightNotificationEvent::Unregister(*this, &InFlightNotifications::OnNotification);
}

void InFlightNotifications::OnNotification(const InFlightNotificationEvent& event) {
    StopRoutine(hiding);
    Show(event.Message);
    hiding = StartRoutine(HideAfter(*this, event.DisplayTime));
}

void InFlightNotifications::Show(const std::string& message) {
    shownMessage = message;
    if (messageLabel) {
        messageLabel->SetText(message.empty() ? std::string()
                                              : Engine::TranslationService::Instance().GetTranslation(message));
        messageLabel->GetSceneObject().SetActive(!message.empty());
    }
}

Engine::Routine InFlightNotifications::HideAfter(Engine::Ref<InFlightNotifications> strip, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    if (strip) {
        strip->Show({});
    }
}

} // namespace Source::Ui::InFlight
