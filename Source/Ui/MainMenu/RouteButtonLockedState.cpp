/*
 * Draws the face of a route whose locks are not met. Enable clears both currency icons, and
 * UpdateDisplay then shows the one that fits the route and writes the held and the required amount
 * beside it.
 */
#include "Source/Ui/MainMenu/RouteButtonLockedState.h"

#include "Engine/Core/Log.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::Ui::MainMenu {

namespace {
void Show(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (image) {
        image->GetSceneObject().SetActive(shown);
    }
}
void Write(const Engine::Ref<Engine::Label>& label, std::int32_t number) {
    if (label) {
        label->SetText(*Tools::NumberToStringCache::GetFor(number));
    }
}
} // namespace

void RouteButtonLockedState::Enable() {
    RouteButtonDefaultState::Enable();
    // UpdateDisplay only turns icons on, so both are cleared here to keep the other kind's icon
    // from showing.
    Show(collectionPowerIcon, false);
    Show(starIcon, false);
}

void RouteButtonLockedState::UpdateDisplay() {
    RouteButtonDefaultState::UpdateDisplay();
    // Set after the base draw, so the locked face has the last word on its button.
    if (routeButton) {
        routeButton->SetInteractable(false);
    }
    auto* mode = GameMode();
    if (!routeData || !mode) {
        return;
    }
    // A domestic route with a star lock of 12 and a rating of 9 shows the star icon with 9 held
    // and 12 required.
    if (routeData->IsInternationalRoute()) {
        Show(collectionPowerIcon, true);
        Write(collectedAmount, mode->GetEconomyHandler().GetAmount(Tools::CurrencyType::CollectionPower));
        Write(requiredAmount, routeData->CpLock());
    } else {
        Show(starIcon, true);
        Write(collectedAmount, mode->PilotStarsRating());
        Write(requiredAmount, routeData->StarLock());
    }
}

void RouteButtonLockedState::OnButtonClick() {
    RouteButtonDefaultState::OnButtonClick();
    Engine::Log::Info("This button is locked");
}

} // namespace Source::Ui::MainMenu
