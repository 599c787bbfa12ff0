#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

#include <functional>

namespace Source::Ui::Stars {

/// One star of a route's thresholds, in one of three looks: empty (not earned), dull (earned before) or shiny
/// (earned by this flight). Each look is an object of its own with a label.
class FlightStar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> emptyStar, dullStar, shinyStar;
    Engine::Ref<Engine::Label> emptyLabel, dullLabel, shinyLabel;
    /// Optional; played when the star takes that look.
    std::function<void()> emptyFeedback, dullFeedback, shinyFeedback;

    Engine::Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Engine::Vec2 position);

    /// "62" with a smaller percent sign after it, on every look.
    void SetupStarLabel(int requiredPercent);
    void SetupStarLabelWithoutPercentage(int requiredAmount);
    void SetEmpty();
    void SetDull();
    void SetShiny();
    /// No look shows.
    void Disable();

private:
    void Show(const Engine::Ref<Engine::Image>& look, const std::function<void()>& feedback);
    void Label(const std::string& text);
};

} // namespace Source::Ui::Stars
