/*
 * Switches the language to one of two fixed choices and restarts the scene. The setters only
 * supply a name and a code; ChangeLanguage applies and stores them, and reloads last so that the
 * restarted scene finds the new values already stored.
 */
#include "Source/Ui/MainMenu/LanguageSelectModal.h"

#include "Engine/Device/StoredSettings.h"
#include "Engine/Localisation/TranslationService.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Ui/ModalWindowManager.h"

namespace Source::Ui::MainMenu {

void ChangeLanguage(std::string_view name, std::string_view code) {
    Engine::TranslationService::Instance().SetLanguageAndCode(name, code);
    auto& settings = Engine::StoredSettings::Instance();
    settings.SetString("lang_name", name);
    settings.SetString("lang_code", code);
    Ovreline::Core::LevelManager::ReloadActiveScene();
}

void LanguageSelectModal::SetGermanLanguage() {
    ChangeLanguage("German", "de");
}

void LanguageSelectModal::SetEnglishLanguage() {
    ChangeLanguage("English", "en");
}

void LanguageSelectModal::Close() {
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

} // namespace Source::Ui::MainMenu
