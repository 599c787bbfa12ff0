#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/PointerEvents.h"

#include <array>

namespace Engine {

enum class PointerEventType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

/// Calls listeners on the pointer events of its object (a hold-to-brake button, the yoke's drag start and
/// end), beside whatever control the object also holds. Taking drags, it keeps them from a scroll view above.
class PointerEventTrigger final : public Component,
                                  public IPointerPressHandler,
                                  public IPointerClickHandler,
                                  public IDragHandler {
public:
    using Listeners = CallbackList<const PointerEventData&>;

    Listeners& On(PointerEventType type) { return listeners[static_cast<size_t>(type)]; }

    void OnPointerDown(PointerEventData& event) override { Fire(PointerEventType::PointerDown, event); }
    void OnPointerUp(PointerEventData& event) override { Fire(PointerEventType::PointerUp, event); }
    void OnPointerClick(PointerEventData& event) override { Fire(PointerEventType::PointerClick, event); }
    void OnBeginDrag(PointerEventData& event) override { Fire(PointerEventType::BeginDrag, event); }
    void OnDrag(PointerEventData& event) override { Fire(PointerEventType::Drag, event); }
    void OnEndDrag(PointerEventData& event) override { Fire(PointerEventType::EndDrag, event); }

private:
    void Fire(PointerEventType type, const PointerEventData& event) {
        listeners[static_cast<size_t>(type)].Invoke("pointer event listener", event);
    }

    std::array<Listeners, 6> listeners;
};

} // namespace Engine
