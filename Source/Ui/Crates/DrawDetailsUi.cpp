/*
 * Fills one reward card with an aircraft's picture and a "+N" parts text. Both ways of showing a
 * card go through Show, which blanks the old content and activates the object before the new
 * values are set; HideResultCard blanks it and switches it off.
 */
#include "Source/Ui/Crates/DrawDetailsUi.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Source/Tools/NumberToStringCache.h"

#include <fmt/format.h>
#include <string>

namespace Source::Ui::Crates {

void DrawDetailsUi::Clear() {
    if (numberOfPartsWonText) {
        numberOfPartsWonText->SetText("");
    }
    if (aircraftImage) {
        aircraftImage->SetSprite(nullptr);
    }
}

void DrawDetailsUi::Show(const Data::AircraftData* aircraft) {
    Clear();
    GetSceneObject().SetActive(true);
    // Without an aircraft the picture stays empty, as Clear left it, rather than keeping the one
    // from the previous draw.
    if (aircraftImage && aircraft != nullptr) {
        aircraftImage->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(aircraft->ThreeQuarterViewSprite()));
    }
}

void DrawDetailsUi::ShowAnimatedResultCard(const Source::Crates::DrawDetails& draw) {
    Show(draw.ChosenAircraft().get());
    if (numberOfPartsWonText) {
        numberOfPartsWonText->SetText(fmt::format("+{}", draw.RewardedParts()));
    }
}

void DrawDetailsUi::ShowNonAnimatedResultCard(std::int32_t partsWonOnDraw, const Data::AircraftData& aircraft) {
    Show(&aircraft);
    // Of the two ways to show a card, this one, used for the summary, is the one that plays the
    // feedback.
    if (feedbackPlayer) {
        feedbackPlayer->Play();
    }
    if (numberOfPartsWonText) {
        numberOfPartsWonText->SetText(fmt::format("+{}", *Tools::NumberToStringCache::GetFor(partsWonOnDraw)));
    }
}

void DrawDetailsUi::HideResultCard() {
    Clear();
    GetSceneObject().SetActive(false);
}

} // namespace Source::Ui::Crates
