#pragma once

#include "Source/Ui/MainMenu/AircraftButtonDefaultState.h"

namespace Source::Ui::MainMenu {

/// A tile whose aircraft has the parts it needs: a tap unlocks it (without selecting it).
class CanUnlockByPartsButtonState : public AircraftButtonDefaultState {
public:
    /// Unlocks from the parts, turns the tile to the owned face, queues the unlock presentation, reports the
    /// unlock and announces it.
    void OnClick() override;
};

} // namespace Source::Ui::MainMenu
