#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::Quests {

/// The next quest of the line became current.
class NewQuestStartedEvent : public Ovreline::Tools::Events::Event<NewQuestStartedEvent> {};

/// A quest was claimed.
class QuestClaimedEvent : public Ovreline::Tools::Events::Event<QuestClaimedEvent> {};

} // namespace Source::Quests
