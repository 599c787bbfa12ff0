#pragma once

#include "Source/Ui/EncouragingPanel.h"

namespace Source::Ui::MainMenu {

/// The starter offer's popup. The map's queue asks the root for it; no root lists one yet, so it skips.
class StarterOfferPanel : public EncouragingPanel {};

} // namespace Source::Ui::MainMenu
