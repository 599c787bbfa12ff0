/*
 * Passes one draw to the two optional cards of the modal, the result card and the parts progress
 * card, working out the progress range from what the aircraft owns now.
 */
#include "Source/Ui/Crates/AircraftPartsRewardingPanel.h"

#include "Source/Ui/Crates/DrawDetailsUi.h"
#include "Source/Ui/Crates/PartsAssignmentToAircraftCraftUi.h"
#include "Source/Ui/ModalWindowManager.h"

#include <algorithm>

namespace Source::Ui::Crates {

void AircraftPartsRewardingPanel::Setup(const Source::Crates::DrawDetails& drawDetails) {
    if (drawDetailsUi) {
        drawDetailsUi->ShowAnimatedResultCard(drawDetails);
    }
    if (!partsAssignmentToAircraftCraftUi) {
        return;
    }
    DrawRecord record{drawDetails, 0, 0};
    if (const auto& aircraft = drawDetails.ChosenAircraft()) {
        record.ownedAfter = aircraft->OwnedParts();
        // Owning 12 after a reward of 5 gives 7 before; owning 3 would give -2, which is raised to
        // 0.
        record.ownedBefore = std::max(0, record.ownedAfter - drawDetails.RewardedParts());
    }
    partsAssignmentToAircraftCraftUi->SetupRewardCollectedDetailCard(record);
}

void AircraftPartsRewardingPanel::Close() {
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

} // namespace Source::Ui::Crates
