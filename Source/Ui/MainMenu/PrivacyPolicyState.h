#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Source/Ui/UiState.h"

#include <cstdint>
#include <string>

namespace Source::Ui::MainMenu {

/// The consent a new player gives before anything else: the two pages open in the device's browser, accepting
/// stores the flag in the save and goes on to naming the airline.
class PrivacyPolicyState : public UiState {
public:
    Engine::Ref<Engine::Button> termsAndConditionButton;
    Engine::Ref<Engine::Button> privacyPolicyButton;
    Engine::Ref<Engine::Button> acceptPrivacyPolicyButton;
    std::string termsAndConditionsAddress;
    std::string privacyPolicyAddress;

    /// The base's, then the three buttons wired.
    void Setup() override;
    void OnDestroyed() override;

    void OnTermsAndConditionClick();
    void OnPrivacyPolicyClick();
    void OnAcceptButtonClick();

private:
    std::uint64_t termsListener = 0;
    std::uint64_t privacyListener = 0;
    std::uint64_t acceptListener = 0;
};

} // namespace Source::Ui::MainMenu
