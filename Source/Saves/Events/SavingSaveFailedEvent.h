#pragma once

#include "Ovreline/Tools/Events/Event.h"
#include "Source/Saves/Events/SaveFailure.h"

namespace Source::Saves::Events {

/// Writing the save failed; nothing is retried.
class SavingSaveFailedEvent : public Ovreline::Tools::Events::Event<SavingSaveFailedEvent>, public SaveFailure {
public:
    explicit SavingSaveFailedEvent(std::exception_ptr exception) : SaveFailure(std::move(exception)) {}
};

} // namespace Source::Saves::Events
