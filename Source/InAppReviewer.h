#pragma once

#include "Ovreline/Core/Actor.h"

#include <cstdint>

namespace Source {

/// The rate-the-game prompt the transport flight spawns. Its prompt screen comes with the review service; until
/// then a started review is counted, so the flight's end can be checked.
class InAppReviewer : public Ovreline::Core::Actor {
public:
    /// The player has answered the prompt before (the save's "reviewed"), read at begin-play.
    bool reviewed = false;

    void BeginPlay() override;
    /// Shows the prompt unless the player has answered it before.
    void StartReviewProcess();
    std::int32_t PromptsShown() const { return promptsShown; }

private:
    std::int32_t promptsShown = 0;
};

} // namespace Source
