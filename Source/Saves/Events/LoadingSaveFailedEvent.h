#pragma once

#include "Ovreline/Tools/Events/Event.h"
#include "Source/Saves/Events/SaveFailure.h"

namespace Source::Saves::Events {

/// Reading the save failed; the game goes on with fresh data.
class LoadingSaveFailedEvent : public Ovreline::Tools::Events::Event<LoadingSaveFailedEvent>, public SaveFailure {
public:
    explicit LoadingSaveFailedEvent(std::exception_ptr exception) : SaveFailure(std::move(exception)) {}
};

} // namespace Source::Saves::Events
