#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"

#include <string>

namespace Source::Ui::InFlight {

/// The in-flight message strip: shows the latest notification, translated, for its display time (game
/// seconds); a newer one replaces it at once.
class InFlightNotifications : public Ovreline::Core::Actor {
public:
    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::Label> messageLabel;

    void BeginPlay() override;
    /// The term shown now; empty while nothing is shown.
    const std::string& ShownMessage() const { return shownMessage; }

protected:
    void OnDestroyed() override;

private:
    void OnNotification(const InFlightNotificationEvent& event);
    void Show(const std::string& message);
    static Engine::Routine HideAfter(Engine::Ref<InFlightNotifications> strip, float seconds);

    std::string shownMessage;
    Engine::RoutineHandle hiding;
};

} // namespace Source::Ui::InFlight
