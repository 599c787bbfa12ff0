#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Source/Data/AircraftData.h"
#include "Source/System/ICrateShopModals.h"
#include "Source/Ui/ModalWindow.h"

#include <cstdint>

namespace Source::Ui::Shop {

/// Suggests the shop's crates for an aircraft that still needs parts: the parts it holds and the parts its next
/// level takes; its button goes to the shop.
class CrateShopSuggestionPanel : public ModalWindow, public System::ICrateShopSuggestionModal {
public:
    Engine::Ref<Engine::Label> attainedParts;
    Engine::Ref<Engine::Label> requiredParts;
    Engine::Ref<Engine::Button> openCrateShopButton;
    Engine::Ref<Engine::Button> closeButton;

    void BeginPlay() override;
    void Setup() override;
    /// The aircraft of the next showing, meant for the opener's preparation; its part counts are written at once,
    /// as Setup runs only before the first showing, ahead of any preparation.
    void PreparePanel(Engine::Ref<Data::AircraftData> aircraftData);
    void OpenFor(Engine::Ref<Data::AircraftData> aircraft) override;

    /// The shop, when the panel belongs to the main menu; only the click sound elsewhere.
    void OnGetCrateButtonClick();
    void OnCloseButtonClick();

    const Engine::Ref<Data::AircraftData>& Aircraft() const { return aircraftData; }

protected:
    void OnDestroyed() override;

private:
    void AddListenerToButtons();
    /// Without an aircraft, or for one levelled without parts, the texts stay as they are.
    void WriteParts();

    Engine::Ref<Data::AircraftData> aircraftData;
    std::uint64_t shopListener = 0, closeListener = 0;
};

} // namespace Source::Ui::Shop
