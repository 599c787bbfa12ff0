#pragma once

#include "Source/Ui/ModalWindow.h"

#include <string_view>

namespace Source::Ui::MainMenu {

/// The translation service's language and the device's "lang_name" and "lang_code", then the active scene again:
/// its game mode sets the stored language at its start, so every text is translated anew.
void ChangeLanguage(std::string_view name, std::string_view code);

/// The two languages to choose from, over the options.
class LanguageSelectModal : public ModalWindow {
public:
    void SetGermanLanguage();
    void SetEnglishLanguage();
    /// Closes the top modal, without a click.
    void Close();
};

} // namespace Source::Ui::MainMenu
