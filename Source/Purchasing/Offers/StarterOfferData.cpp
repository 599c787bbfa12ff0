/*
 * Refuses an offer lacking its data or view, and refreshes the offer's game mode before letting it
 * decide.
 */
#include "Source/Purchasing/Offers/StarterOfferData.h"

#include "Source/System/BaseGameMode.h"

namespace Source::Purchasing::Offers {

bool StarterOfferData::CanShow() {
    if (!offerData || !productView) {
        return false;
    }
    offerData->SetGameMode(GetGameMode<System::BaseGameMode>());
    return offerData->CanShow();
}

} // namespace Source::Purchasing::Offers
