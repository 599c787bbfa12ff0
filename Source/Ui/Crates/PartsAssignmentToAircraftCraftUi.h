#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/AircraftData.h"
#include "Source/Ui/Crates/DrawRecord.h"

#include <cstdint>
#include <memory>

namespace Source::Ui::Crates {

/// The progress card beside a draw's card: the aircraft's parts counting up towards its next level, from what it
/// owned before the draw to what it owns after. It only shows: the parts were added when the draw was made.
class PartsAssignmentToAircraftCraftUi : public Ovreline::Core::Components::ActorComponent {
public:
    static constexpr Engine::Color ReadyToUnlockColor = Engine::Color::FromRgb(0x79E100);
    static constexpr Engine::Color ProgressColor = Engine::Color::FromRgb(0x3FA5E7);
    static constexpr float FirstStepDelay = 0.13f;
    static constexpr float StepDelay = 0.3f;

    Engine::Ref<Engine::Image> collectedRewardFillingImage;
    Engine::Ref<Engine::Label> aircraftNameText, aircraftCurrentLevelText, collectedPartsText, requiredPartsText;
    Engine::Ref<Engine::Image> levelZeroLock;
    Engine::Ref<Engine::SceneObject> readyToUnlock, readyToUpgradedText, upgradeNotificationImage;
    /// May be empty.
    Engine::Ref<Engine::FeedbackPlayer> feedbackPlayer;

    void SetupRewardCollectedDetailCard(const DrawRecord& record);
    void HideCard();
    /// The count the card shows now.
    std::int32_t PreviouslyOwnedParts() const { return previouslyOwnedParts; }
    const std::shared_ptr<Data::AircraftData>& CurrentAircraftData() const { return currentAircraftData; }

private:
    void Clear();
    void SetReadyToUpgradeActiveStatus();
    void SetFill(std::int32_t shown, std::int32_t required);
    Engine::Routine AddOwnedParts(std::int32_t diff, std::int32_t required);

    std::shared_ptr<Data::AircraftData> currentAircraftData;
    std::int32_t previouslyOwnedParts = 0;
    Engine::RoutineHandle countRoutine;
};

} // namespace Source::Ui::Crates
