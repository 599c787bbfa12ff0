#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::Season {

/// The season moved on to the next one: points, claims and the gold pass start over.
class SeasonResetEvent : public Ovreline::Tools::Events::Event<SeasonResetEvent> {};

/// A season reward was asked for: whether it was granted and marked claimed.
class SeasonRewardGrantedEvent : public Ovreline::Tools::Events::Event<SeasonRewardGrantedEvent> {
public:
    explicit SeasonRewardGrantedEvent(bool success) : Success(success) {}
    bool Success;
};

} // namespace Source::Season
