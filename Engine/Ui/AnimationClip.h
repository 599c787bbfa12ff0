#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;

/// What an animator's state plays: curves over its length, each handing its value to a setter, and named
/// events at given times. The setters for the common properties take a Ref and do nothing once it is dead.
class AnimationClip {
public:
    using Setter = std::function<void(float)>;
    struct Track {
        AnimationCurve curve;
        Setter apply;
    };
    struct Event {
        float seconds = 0;
        std::string name;
    };

    /// Plays `seconds` long (0: only its first moment), over and over when `loop`.
    explicit AnimationClip(float seconds = 0, bool loop = false);

    AnimationClip& AddTrack(AnimationCurve curve, Setter apply);
    /// Fires `name` when the clip's time reaches `seconds` (each time round for a loop).
    AnimationClip& AddEvent(float seconds, std::string name);

    float Length() const { return length; }
    bool IsLooping() const { return looping; }
    const std::vector<Track>& Tracks() const { return tracks; }
    const std::vector<Event>& Events() const { return events; }

    /// The object's local scale, the same on both axes.
    static Setter LocalScale(Ref<SceneObject> object);
    static Setter LocalRotation(Ref<SceneObject> object);
    static Setter AnchoredX(Ref<RectTransform> rect);
    static Setter AnchoredY(Ref<RectTransform> rect);
    static Setter Alpha(Ref<CanvasGroup> group);
    /// The alpha of the graphic's colour.
    static Setter ColorAlpha(Ref<Graphic> graphic);
    /// The object is active while the value is above one half.
    static Setter Active(Ref<SceneObject> object);

private:
    float length;
    bool looping;
    std::vector<Track> tracks;
    std::vector<Event> events;
};

} // namespace Engine
