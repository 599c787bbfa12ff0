#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/PointerEvents.h"
#include "Engine/Ui/UiLook.h"
#include "Engine/Ui/UiRevision.h"

#include <vector>

namespace Engine {

class Graphic;

/// How a control shows its state: a pressed one sinks and tints its target graphic; one that cannot be used
/// fades with everything on it.
struct SelectableLook {
    float pressedOffset = 0; ///< reference units the control and its children sink while pressed
    Color pressedTint = UiLook::PressedTint;
    float disabledAlpha = UiLook::DisabledAlpha;
};

/// The base of the controls a player presses: buttons, toggles, sliders, input fields. It takes presses only
/// while interactable, which needs its own flag and every canvas group above it to allow it.
class Selectable : public Component, public IPointerPressHandler {
public:
    /// Its own flag and the canvas groups above.
    bool IsInteractable() const;
    /// Its own flag only.
    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool value);

    /// The graphic that takes the pressed tint: the one set, else the first on its object.
    Ref<Graphic> GetTargetGraphic() const;
    void SetTargetGraphic(Ref<Graphic> graphic) {
        targetGraphic = std::move(graphic);
        UiRevision::Bump(*this);
    }

    const SelectableLook& GetLook() const { return look; }
    void SetLook(const SelectableLook& value) {
        look = value;
        UiRevision::Bump(*this);
    }

    /// A pointer holds it down.
    bool IsPressed() const { return !pressedBy.empty(); }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnCreated() override;
    void OnDeactivated() override;

protected:
    SelectableLook look;

private:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    std::vector<long long> pressedBy;
};

} // namespace Engine
