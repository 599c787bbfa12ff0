#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Source::System {
class BaseGameMode;
}

namespace Source::Ui::Stars {

/// The pilot's total stars, in the main-menu header.
class TotalStarsRating : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::Label> numStarsLabel;

    void BeginPlay() override;
    void UpdateStarIndicators();
    void OnActivated() override;

private:
    Engine::Ref<System::BaseGameMode> gameMode;
};

} // namespace Source::Ui::Stars
