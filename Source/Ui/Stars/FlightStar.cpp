/*
 * Switches a star between its looks and writes its labels. SetEmpty, SetDull and SetShiny go
 * through Show, which activates the matching image's object, deactivates the others and then calls
 * that look's feedback; Disable hides all three and calls none. Text goes to every label that is
 * set, hidden ones too, so labelling and choosing a look can come in either order.
 */
#include "Source/Ui/Stars/FlightStar.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Tools/NumberToStringCache.h"

#include <string>

namespace Source::Ui::Stars {

namespace {
void SetLookActive(const Engine::Ref<Engine::Image>& look, bool active) {
    if (look) {
        look->GetSceneObject().SetActive(active);
    }
}
} // namespace

Engine::Vec2 FlightStar::AnchoredPosition() const {
    return Engine::RectTransform::Of(GetSceneObject())->GetAnchoredPosition();
}

void FlightStar::SetAnchoredPosition(Engine::Vec2 position) {
    Engine::RectTransform::Of(GetSceneObject())->SetAnchoredPosition(position);
}

void FlightStar::SetupStarLabel(int requiredPercent) {
    Label(*Tools::NumberToStringCache::GetFormattedFor(requiredPercent, "{0}<size=65%>%</size>"));
}

void FlightStar::SetupStarLabelWithoutPercentage(int requiredAmount) {
    Label(std::to_string(requiredAmount));
}

void FlightStar::SetEmpty() {
    Show(emptyStar, emptyFeedback);
}

void FlightStar::SetDull() {
    Show(dullStar, dullFeedback);
}

void FlightStar::SetShiny() {
    Show(shinyStar, shinyFeedback);
}

void FlightStar::Disable() {
    SetLookActive(emptyStar, false);
    SetLookActive(dullStar, false);
    SetLookActive(shinyStar, false);
}

void FlightStar::Show(const Engine::Ref<Engine::Image>& look, const std::function<void()>& feedback) {
    // The look is matched by reference, so the argument has to be one of these three members. An
    // unset look leaves the star showing nothing, though its feedback still runs.
    SetLookActive(emptyStar, look == emptyStar);
    SetLookActive(dullStar, look == dullStar);
    SetLookActive(shinyStar, look == shinyStar);
    if (feedback) {
        feedback();
    }
}

void FlightStar::Label(const std::string& text) {
    for (const auto* label : {&emptyLabel, &dullLabel, &shinyLabel}) {
        if (*label) {
            (*label)->SetText(text);
        }
    }
}

} // namespace Source::Ui::Stars
