/*
 * Plays queued reward flights one at a time. Adding a flight and the finish event of the current
 * one both lead to TryStartFlyer, which starts the next only while currentFlyer is empty.
 */
#include "Source/Ui/Flyers/FlyerManager.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Core/World.h"

namespace Source::Ui::Flyers {

void FlyerManager::AddFlyer(RewardFlyerArgs args) {
    waitingFlyerArgs.push_back(std::move(args));
    TryStartFlyer();
}

void FlyerManager::TryStartFlyer() {
    // Entries of hidden screens go at once, so the next shown one need not wait for another AddFlyer.
    while (!currentFlyer && !waitingFlyerArgs.empty()) {
        // Taken out of the queue before it flies, so the entry is gone from the deque whatever the
        // flight does.
        RewardFlyerArgs entry = std::move(waitingFlyerArgs.front());
        waitingFlyerArgs.pop_front();
        if (entry.parentObject && entry.parentObject->IsActiveInHierarchy()) {
            FlyReward(entry);
        }
    }
}

void FlyerManager::FlyReward(const RewardFlyerArgs& args) {
    const auto world = GetWorld();
    Engine::Ref<RewardCollectionFlyer> flyer;
    if (world && rewardCollectionFlyerTemplate.GetTemplate()) {
        flyer = world->SpawnActor(rewardCollectionFlyerTemplate, args.parentObject);
    }
    // currentFlyer stays empty here, so the loop in TryStartFlyer goes straight on to the next
    // entry.
    if (!flyer) {
        // Nothing to fly: the reward lands at once.
        Engine::Log::Warning("The flyer manager has no flight to spawn");
        if (args.resourceUpdater) {
            args.resourceUpdater->UpdateResource(true);
        }
        return;
    }
    flyer->Setup(args.rewardType, args.resourceUpdater);
    // Recorded before the start, so a finish raised during StartFly is already recognised as this
    // flight's.
    currentFlyer = flyer;
    flyer->StartFly(args.targetPosition);
}

void FlyerManager::FlyerFinished(const FlyerFinishedEvent& event) {
    // The icons of a flight are flyers too and publish the same event; only the collection's own
    // finish may advance the queue.
    if (!currentFlyer || event.FinishedFlyer().TryGet() != static_cast<Flyer*>(currentFlyer.TryGet())) {
        return;
    }
    currentFlyer = {};
    TryStartFlyer();
}

void FlyerManager::BeginPlay() {
    Actor::BeginPlay();
    if (!subscribed) {
        FlyerFinishedEvent::Register(*this, &FlyerManager::FlyerFinished);
        subscribed = true;
    }
}

void FlyerManager::OnDestroyed() {
    if (subscribed) {
        FlyerFinishedEvent::Unregister(*this, &FlyerManager::FlyerFinished);
        subscribed = false;
    }
    Actor::OnDestroyed();
}

} // namespace Source::Ui::Flyers
