#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Data/SupportSettings.h"
#include "Source/Ui/UiState.h"

#include <memory>
#include <string>

namespace Source::Ui::MainMenu {

/// The options screen: the sound and haptics switches, the version, the support mail, the tutorial on demand, the
/// language, and the language picker, change log and pilot manual over it. It keeps nothing: the switches live in
/// the save's settings, the language in the device's.
class OptionsState : public UiState {
public:
    /// Drawn over a switch while it is off.
    Engine::Ref<Engine::Image> musicRedCrossImage, sfxRedCrossImage, hapticsRedCrossImage;
    Engine::Ref<Engine::Label> version;
    /// Interactable only while the game has a tutorial flight to load.
    Engine::Ref<Engine::Button> tutorialButton;
    std::shared_ptr<Data::SupportSettings> support;

    /// "Vorn version " and the application's version.
    static std::string VersionText();
    /// The contact mail to `address`, its subject and body escaped.
    static std::string ContactMail(const std::string& address);

    void Setup() override;
    void Enter() override;

    void ToggleMusicStatus();
    void ToggleSfxStatus();
    void ToggleHapticStatus();
    void CloseOptions();
    void OnContactusButtonClick();
    void OnPilotManualBookButtonClick();
    void OnChangeLogButtonClick();
    void OnLanguageSelectClick();
    void BeginTutorial();
    void SetGermanLanguage();
    void SetEnglishLanguage();
};

} // namespace Source::Ui::MainMenu
