#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Source/Crates/CrateConfiguration.h"
#include "Source/Crates/CrateRewardOverride.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/Crates/DrawRecord.h"
#include "Source/Ui/MainMenu/MainMenuState.h"
#include "Source/Ui/ModalWindow.h"

#include <memory>
#include <vector>

namespace Source::Ui::MainMenu {
class MainMenuManager;
}

namespace Source::Ui::Crates {

class CrateAnimatorController;
class DrawDetailsUi;
class OpenCrateUi;
class PartsAssignmentToAircraftCraftUi;

/// The crate-opening modal. Every draw's parts are in the aircraft from the moment the crate is set up; the
/// show then reveals the draws from the last to the first, one card per tap, and ends on a summary of them all in
/// the order they were drawn. Cutting the show short (a screen switch, the back key) loses nothing, and
/// replaying a card adds nothing.
class CrateDrawManager : public ModalWindow {
public:
    static constexpr float SummaryCloseDelay = 1.0f;

    Engine::Ref<DrawDetailsUi> drawDetailsUi;
    Engine::Ref<OpenCrateUi> openCrateUi;
    Engine::Ref<PartsAssignmentToAircraftCraftUi> partsAssignmentToAircraftCraftUi;
    Engine::Ref<CrateAnimatorController> crateAnimatorController;
    /// One summary card, cloned per draw under summaryHolder.
    Engine::Template detailsUiTemplate;
    Engine::Ref<Engine::SceneObject> summaryText, tapToContinue, summaryHolder;
    Engine::Ref<Engine::Label> remainingDrawsNumber;
    Engine::Ref<Engine::Button> cardTappedButton, closeCrateShopButton;

    /// Draws the crate and adds every draw's parts to its aircraft, keeping what each draw changed in the order
    /// the cards reveal them; then the show's starting state, and the opening reported to analytics. The caller
    /// writes the save right after (OpenCrate does).
    void SetupDrawsManager(std::shared_ptr<Source::Crates::CrateConfiguration> crateConfig,
                           const Source::Crates::CrateRewardOverride& crateRewardOverride = {});

    /// One draw on: the next card, or the summary after the last; nothing more once the summary shows.
    void OnCrateButtonClick();
    /// The card of the draw now revealed, with its progress card.
    void ShowResults();
    void HideResults();
    void SetCrateButtonInteractable(bool interactable);
    void UpdateOpenCrateUi();
    void OnCloseCrateShopButtonClick();

    /// The base hide, then everything of this opening dropped: cards, summary and button listeners.
    void Hide() override;

    /// The draws in the order they were made, with the parts each one changed.
    const std::vector<DrawRecord>& DrawDetail() const { return drawDetail; }
    int RemainingDraws() const { return remainingDraws; }
    bool IsSummaryDisplayed() const { return isSummaryDisplayed; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& SummaryCards() const { return summaryCards; }
    const std::shared_ptr<Source::Crates::CrateConfiguration>& CrateConfiguration() const { return crateConfiguration; }

    /// The crate modal that belongs to `hostState` (the map, the shop or the season pass); empty when that state
    /// has none.
    static Engine::Ref<CrateDrawManager> ForState(const MainMenu::MainMenuManager& root,
                                                  MainMenu::MainMenuState hostState);
    /// Opens the crate in the modal of `hostState`: the draws are made and granted once, however often the
    /// modal shows again, and the save is written right after. False, with a warning, without such a modal.
    static bool OpenCrate(MainMenu::MainMenuManager& root, MainMenu::MainMenuState hostState,
                          std::shared_ptr<Source::Crates::CrateConfiguration> crateConfig,
                          const Source::Crates::CrateRewardOverride& crateRewardOverride = {});

protected:
    void OnDestroyed() override;

private:
    void RemoveButtonListeners();
    void ShowTheSummary();
    Engine::Routine ShowSummaryCards();

    std::shared_ptr<Source::Crates::CrateConfiguration> crateConfiguration;
    std::vector<DrawRecord> drawDetail;
    std::vector<Engine::Ref<Engine::SceneObject>> summaryCards;
    int remainingDraws = 0;
    bool isSummaryDisplayed = false;
    Engine::RoutineHandle summaryRoutine;
};

} // namespace Source::Ui::Crates
