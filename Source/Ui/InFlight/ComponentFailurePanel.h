#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <cstdint>

namespace Source::Ui::InFlight {

/// The cockpit's notice of a failed part: shown, it stops game time and the aircraft until the player closes
/// it. It ends only the pause it made: closing a panel that is not shown resumes nothing, so one panel cannot
/// end another's pause, and two opened and closed leave the time scale as it was. It resumes the aircraft only
/// when it was the one to stop it.
class ComponentFailurePanel : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the cockpit's template in Content/Templates/Ui.
    Engine::Ref<Engine::Button> closeButton;

    void BeginPlay() override;
    void ShowPanel();
    void ClosePanel();
    bool HoldsPause() const { return holdsPause; }

protected:
    void OnDestroyed() override;

private:
    void ReleasePause();

    bool holdsPause = false;
    bool pausedAircraft = false;
    std::uint64_t closeClick = 0;
};

} // namespace Source::Ui::InFlight
