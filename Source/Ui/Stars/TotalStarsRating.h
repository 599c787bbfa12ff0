#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/System/IUiGame.h"

namespace Source::Ui::Stars {

/// The pilot's total stars, in the main-menu header.
class TotalStarsRating : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::Label> numStarsLabel;

    void BeginPlay() override;
    void UpdateStarIndicators();
    void OnActivated() override;

private:
    System::UiGameRef gameMode;
};

} // namespace Source::Ui::Stars
