#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Label.h"

#include <string>

namespace Source::Tutorial {

/// A tutorial step's hint text, translated each time the hint shows: the tutorials are built with the scene,
/// before the menu has set the player's language.
class TutorialHint : public Engine::Component {
public:
    Engine::Ref<Engine::Label> text;
    std::string term;

    void OnActivated() override;
};

} // namespace Source::Tutorial
