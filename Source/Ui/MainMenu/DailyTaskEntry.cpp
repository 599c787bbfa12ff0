/*
 * Paints one row of the task board from a task descriptor, or as locked when there is none. The
 * panel pushes the descriptor and slot number in through UpdateDisplay; the row keeps both, and
 * the shuffle click later passes the stored slot number to the ads manager. The ad icon also
 * depends on the game mode, which is cached in BeginPlay or on first need.
 */
#include "Source/Ui/MainMenu/DailyTaskEntry.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"
#include "Ovreline/Core/World.h"
#include "Source/IAdsManager.h"
#include "Source/Tasks/DailyTasksDescriptor.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::MainMenu {

namespace {

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void DailyTaskEntry::BeginPlay() {
    Actor::BeginPlay();
    if (const auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
}

void DailyTaskEntry::UpdateDisplay(const std::shared_ptr<Tasks::DailyTasksDescriptor>& descriptor, int index) {
    taskDescriptor = descriptor;
    taskIndex = index;
    // The reward text, refresh button and ad icon keep their last look here, since the lock
    // overlay covers the row.
    if (!descriptor) {
        SetShown(description ? Engine::Ref<Engine::SceneObject>(description->GetSceneObject()) : nullptr, false);
        SetShown(completedOverlay, false);
        SetShown(taskLockedOverlay, true);
        return;
    }
    SetShown(description ? Engine::Ref<Engine::SceneObject>(description->GetSceneObject()) : nullptr, true);
    SetShown(completedOverlay, false);
    SetShown(taskLockedOverlay, false);
    if (description) {
        std::string text = Engine::TranslationService::Instance().GetTranslation(descriptor->taskTag);
        // The stage is appended to the translated text: stage 1 of 3 adds " (1 / 3)" and a line
        // break.
        if (descriptor->multiStageTask) {
            text += Engine::Format(" ({0} / {1})", descriptor->TaskStatus().CurrentStage, descriptor->maxStages) + "\n";
        }
        description->SetText(text);
    }
    if (rewardText) {
        rewardText->SetText(*Tools::NumberToStringCache::GetFor(descriptor->reward));
    }
    // One flag drives both: an awarded task gets the overlay and loses its refresh button, so it
    // cannot be reshuffled from the row.
    SetShown(completedOverlay, descriptor->WasAwarded());
    if (refreshButton) {
        refreshButton->GetSceneObject().SetActive(!descriptor->WasAwarded());
    }
    UpdateAdIconStatus();
}

void DailyTaskEntry::UpdateAdIconStatus() {
    // A row spawned under the hidden board may be shown before its own begin-play.
    if (!gameMode) {
        if (const auto world = GetWorld()) {
            gameMode = System::UiGameRef(world->GetGameMode());
        }
    }
    // A missing game mode counts as having no ads-free offer, so the icon stays visible.
    const auto* game = gameMode.TryGet();
    SetShown(adIcon, !(game != nullptr && game->HasAdsFreeOffer()));
}

void DailyTaskEntry::OnShuffleTask() {
    if (auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->ShuffleSingleTask(taskIndex);
    }
}

void DailyTaskEntry::OnGotToShop() {
    // Only the main menu has a shop to go to.
    if (const auto root = GetSceneObject().GetComponentInParent<MainMenuManager>(true)) {
        root->Shop(Shop::ShopStateArgs(Purchasing::ProductGroup::SeasonPass));
    }
}

} // namespace Source::Ui::MainMenu
