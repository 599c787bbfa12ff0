#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/IFrameSystem.h"
#include "Engine/Render/IDrawSource.h"
#include "Engine/Ui/PointerEvents.h"

#include <map>

namespace Engine {

class Platform;
class SceneObject;
struct InputEvent;

/// The UI's frame system: add it to the frame loop after the platform. Each frame's input poll it follows the
/// screen's size, lays every canvas out, and routes the frame's pointer events and the back key. As the
/// platform's draw source it adds every active canvas to the frame after the world, by sorting order.
///
/// Routing: a press goes to the topmost raycast target under the pointer (the last drawn: higher canvases
/// first, later siblings over earlier ones), so a modal's backdrop keeps presses from what lies beneath; the
/// nearest object at or above that target with a component taking the event receives it. The mouse's left
/// button and every finger are pointers of their own, so two thumbs can hold a throttle and a yoke at once.
/// Only one UI system runs at a time.
class UiSystem final : public IFrameSystem, public IDrawSource {
public:
    /// With a platform it draws into that platform's frames until destroyed (the platform must outlive it).
    explicit UiSystem(Platform* platform = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The running UI system, or null.
    static UiSystem* Current();

    /// Screen pixels a pressed pointer must move before a drag begins.
    float GetDragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    bool PollInput() override;
    /// Adds every active canvas to `list`: the UI's drawing of this frame.
    void Draw(DrawList& list) override;
    /// Lays every root canvas out now.
    void UpdateLayout();
    /// The object of the topmost raycast target under a screen point (empty when none): what a press there
    /// would hit.
    Ref<SceneObject> Raycast(Vec2 screenPoint) const;
    /// Whether the pointer is pressed and its press began over a raycast target of the UI (a map below should
    /// not take it).
    bool IsPointerOverUi(long long pointerId = PointerEventData::MouseId) const;

private:
    struct Pointer {
        PointerEventData data;
        Ref<SceneObject> clickTarget;
        bool overUi = false;
    };

    void Handle(const InputEvent& event);
    void Down(long long id, Vec2 at);
    void Move(long long id, Vec2 at);
    void Up(long long id, Vec2 at);
    void Cancel(long long id);
    void BackKey();

    Platform* platform;
    float dragThreshold = 10;
    std::map<long long, Pointer> pointers;
};

} // namespace Engine
