#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Crates/DrawDetails.h"
#include "Source/Data/AircraftData.h"

#include <cstdint>

namespace Source::Ui::Crates {

/// One draw's card: the aircraft and the parts it won.
class DrawDetailsUi : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::Image> aircraftImage;
    Engine::Ref<Engine::Label> numberOfPartsWonText;
    /// May be empty.
    Engine::Ref<Engine::FeedbackPlayer> feedbackPlayer;

    void ShowAnimatedResultCard(const Source::Crates::DrawDetails& draw);
    void ShowNonAnimatedResultCard(std::int32_t partsWonOnDraw, const Data::AircraftData& aircraft);
    void HideResultCard();
    /// Empties the text and the picture.
    void Clear();

private:
    void Show(const Data::AircraftData* aircraft);
};

} // namespace Source::Ui::Crates
