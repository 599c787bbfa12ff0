/*
 * Shows or hides the bar and copies the active map's country name and star counts, and the active
 * city's name, from the map manager into the labels.
 */
#include "Source/Ui/MainMenu/ActiveMapDetailsUi.h"

#include "Ovreline/Core/World.h"
#include "Source/Data/MapManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::Ui::MainMenu {

namespace {

void Write(const Engine::Ref<Engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

/// "Cities/Greece/Athens" reads "Athens".
std::string_view WithoutFolders(std::string_view name) {
    auto slash = name.find_last_of('/');
    // In "Cities/Greece/Athens" the last slash is at index 13, so the text from 14 on is kept. A
    // name without a slash is returned whole.
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

} // namespace

void ActiveMapDetailsUi::SetFrameActive(bool isActive) {
    GetSceneObject().SetActive(isActive);
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
    // Without a game mode or map manager the bar still changes visibility, but its labels keep
    // their former texts.
    if (!gameMode || !gameMode->MapManager()) {
        return;
    }
    const auto& maps = *gameMode->MapManager();
    if (const auto& map = maps.ActiveMap()) {
        Write(activeCountryName, map->LocalizedCountryName());
        Write(mapAcquiredStars, *Tools::NumberToStringCache::GetFor(map->MapAcquiredStars()));
        Write(mapTotalStars, *Tools::NumberToStringCache::GetFor(map->MapTotalStars()));
    }
    if (const auto& city = maps.ActiveCity()) {
        Write(activeCityName, WithoutFolders(city->GetName()));
    }
}

} // namespace Source::Ui::MainMenu
