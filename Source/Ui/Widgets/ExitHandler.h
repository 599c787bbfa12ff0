#pragma once

#include "Engine/Scene/Component.h"

namespace Source::Ui::Widgets {

/// Quits the game when the back key goes down, without asking; the game mode writes the save on quitting.
class ExitHandler : public Engine::Component {
protected:
    void OnFrame() override;
};

} // namespace Source::Ui::Widgets
