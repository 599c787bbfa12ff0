/*
 * Fills a modal with one button per available country and decides whether the button that opens it
 * is visible. Registration with the modal manager does the building: it reads the unlock flags
 * from the save, looks up each country's map by name and hands it to SetupMap, which instantiates
 * the template and keeps the result in buttonInstances. BeginPlay wires the open and close clicks,
 * and OnDestroyed removes them through the stored listener ids.
 */
#include "Source/Ui/MainMenu/CountrySelector.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/MapManager.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/ModalWindowManager.h"

#include <array>
#include <optional>

namespace Source::Ui::MainMenu {

namespace {

/// The three countries, in the order of the save's unlocked-maps entries.
constexpr std::array<const char*, 3> CountryNames{"greece", "german", "usa"};

// A missing world, save system, save data or flag list all end in an empty vector, which the
// caller treats as no country unlocked beyond the first.
std::vector<bool> UnlockedMapsOf(const Ovreline::Core::Components::ActorComponent& component) {
    auto world = component.GetWorld();
    auto saves = world ? world->GetSubsystem<Saves::SaveSystem>() : Engine::Ref<Saves::SaveSystem>();
    if (!saves || !saves->SaveData()) {
        return {};
    }
    return saves->SaveData()->UnlockedMaps().value_or(std::vector<bool>{});
}

} // namespace

void CountrySelector::BeginPlay() {
    ModalWindow::BeginPlay();
    // The handle is tested when the click arrives, so one that has gone empty turns the click into
    // a no-op.
    openListener = ListenToClicks(mapSelectorButton, [self = Engine::Ref<CountrySelector>(*this)] {
        if (self) {
            self->OpenSelector();
        }
    });
    closeListener = ListenToClicks(closeButton, [self = Engine::Ref<CountrySelector>(*this)] {
        if (self) {
            self->CloseSelector();
        }
    });
}

void CountrySelector::OnDestroyed() {
    ModalWindow::OnDestroyed();
    UnlistenClicks(mapSelectorButton, openListener);
    UnlistenClicks(closeButton, closeListener);
}

void CountrySelector::OnModalRegistered(std::shared_ptr<ModalWindowManager> mwm, Engine::Ref<UiState> owningUiState) {
    ModalWindow::OnModalRegistered(std::move(mwm), std::move(owningUiState));
    // A repeated registration must not add to the old list. The old buttons are hidden at once
    // because destruction need not take effect before the new ones appear.
    for (auto& button : buttonInstances) {
        if (button) {
            button->GetSceneObject().SetActive(false);
            Engine::Destroy(button->GetSceneObject());
        }
    }
    buttonInstances.clear();
    auto world = GetWorld();
    const System::UiGameRef gameMode(world ? world->GetGameMode() : Engine::Ref<Ovreline::Core::GameMode>());
    const std::vector<bool> unlocked = UnlockedMapsOf(*this);
    // The bounds test lets the save hold fewer flags than there are names: with two flags, entry 2
    // counts as locked.
    const auto isUnlocked = [&unlocked](std::size_t entry) { return entry < unlocked.size() && unlocked[entry]; };
    if (mapSelectorButton) {
        bool another = false;
        // Entry 0 is skipped because it is listed regardless. Flags {true, false, false} hide the
        // opener, {true, false, true} show it.
        for (std::size_t entry = 1; entry < unlocked.size(); ++entry) {
            another = another || unlocked[entry];
        }
        mapSelectorButton->GetSceneObject().SetActive(another);
    }
    // Without a game mode or map manager this stays null, so each lookup below yields no map and
    // only warnings are logged.
    const auto* maps = gameMode && gameMode->MapManager() ? gameMode->MapManager().get() : nullptr;
    for (std::size_t entry = 0; entry < CountryNames.size(); ++entry) {
        // The first country needs no flag, so an empty save still offers it.
        if (entry == 0 || isUnlocked(entry)) {
            auto map = maps != nullptr ? maps->GetMapByName(CountryNames[entry]) : nullptr;
            SetupMap(map ? Engine::Ref<Data::MapData>(*map) : Engine::Ref<Data::MapData>(), gameMode);
            if (!map) {
                Engine::Log::Warning(std::string("No country map named like \"") + CountryNames[entry] +
                                     "\": the country selector leaves it out");
            }
        }
    }
}

void CountrySelector::SetupMap(const Engine::Ref<Data::MapData>& mapData, const System::UiGameRef& gameMode) {
    // A missing map would leave a button that leads nowhere; the remaining countries still get theirs.
    if (!mapData || countryButtonTemplate == nullptr || !countryListTransform) {
        return;
    }
    auto object = Engine::Instantiate(*countryButtonTemplate,
                                      Engine::Ref<Engine::SceneObject>(countryListTransform->GetSceneObject()));
    auto button = object->GetComponent<CountryButton>();
    if (!button) {
        return;
    }
    button->Setup(mapData, gameMode);
    buttonInstances.push_back(button);
}

void CountrySelector::OpenSelector() {
    if (modalWindowManager) {
        modalWindowManager->ShowModal(Engine::Ref<ModalWindow>(*this), {});
    }
}

void CountrySelector::CloseSelector() {
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

} // namespace Source::Ui::MainMenu
