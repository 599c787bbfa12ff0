#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Button.h"

#include <cstdint>

namespace Source::Ui::Shop {

/// The close button of a purchase's status panel: it clicks; the template's own binding hides the panel.
class PurchaseStatusPanel : public Engine::Component {
public:
    Engine::Ref<Engine::Button> closeButton;

    void OnCloseButtonClicked();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    std::uint64_t closeListener = 0;
};

} // namespace Source::Ui::Shop
