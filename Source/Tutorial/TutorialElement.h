#pragma once

#include "Engine/Scene/Component.h"

#include <string>

namespace Source::Tutorial {

/// Marks a screen element the menu tutorials find by its id.
class TutorialElement : public Engine::Component {
public:
    std::string elementId;
};

} // namespace Source::Tutorial
