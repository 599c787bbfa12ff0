#pragma once

#include "Ovreline/Tools/Events/Event.h"

#include <string>
#include <utility>

namespace Source::Ui::InFlight {

/// A short message for the in-flight message strip: an upper-case translation term, shown for `DisplayTime`
/// seconds.
class InFlightNotificationEvent : public Ovreline::Tools::Events::Event<InFlightNotificationEvent> {
public:
    InFlightNotificationEvent(std::string message, float displayTime)
        : Message(std::move(message)), DisplayTime(displayTime) {}

    const std::string Message;
    const float DisplayTime;
};

} // namespace Source::Ui::InFlight
