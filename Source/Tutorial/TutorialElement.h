#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Canvas.h"

#include <string>
#include <utility>

namespace Source::Tutorial {

/// Marks a screen element the menu tutorials find by its id. A highlight lifts the element's own canvas above
/// the tutorial's background; the canvas's own sorting comes back when the highlight ends and whenever the element
/// becomes active again, so a highlight never outlives the element being hidden.
class TutorialElement : public Engine::Component {
public:
    /// Above a tutorial's background and hints (Content/Templates/Ui/MenuTutorials.cpp).
    static constexpr int HighlightSortingOrder = 95;

    std::string elementId;
    Engine::Ref<Engine::Canvas> elementCanvas;
    bool originalOverrideSorting = false;
    int originalSortingOrder = 0;

    const std::string& ElementId() const { return elementId; }
    void SetElementId(std::string id) { elementId = std::move(id); }
    void ActivateHighlight(bool activate);

    void OnCreated() override;
    void OnActivated() override;
};

} // namespace Source::Tutorial
