#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/Label.h"
#include "Source/Ui/UiState.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Source::Ui::MainMenu {

/// Naming the airline: at the first naming (offering a prefilled name) and, later, renaming it from the profile.
/// The name is the player's text, stored exactly as typed.
class AirlineRenameState : public UiState {
public:
    Engine::Ref<Engine::InputField> nameInputField;
    Engine::Ref<Engine::Label> placeHolderText;
    Engine::Ref<Engine::Label> errorMessageText;
    Engine::Ref<Engine::SceneObject> assignNamePanel;
    Engine::Ref<Engine::SceneObject> renameAirlinePanel;
    std::string prefilledAirlineName;

    static constexpr std::string_view NoNameEnteredErrorMessage = "PLEASE CHOOSE AIRLINE NAME";
    static constexpr std::string_view EnterLimitedCharacterMessage = "AIRLINE NAME TOO LONG";
    static constexpr std::string_view AssignNamePlaceHolderText = "AIRLINE NAME EXAMPLE";
    /// In UTF-16 units, as every other length limit of the game.
    static constexpr std::size_t MaxNameLength = 20;

    /// The panel of a first naming or of a renaming, from the stored name.
    void Enter() override;
    /// Clears the panel.
    void Exit() override;

    void OnNextButtonClicked();
    void OnBackButtonClicked();
    void ValueChangeCheck(const std::string& value);

private:
    void ShowError(std::string_view term);
    void Rename(const std::string& name);
    void ClearPanel();
};

} // namespace Source::Ui::MainMenu
