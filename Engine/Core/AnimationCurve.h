#pragma once

#include <vector>

namespace Engine {

/// A value over time through keys, as animations and response tables use it. Between two keys the curve is a
/// cubic Hermite piece from their tangents (value per unit of time); before the first key and after the last it
/// holds the end value. An empty curve reads 0.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Key> curveKeys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1), starting and ending at rest.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    /// Adds a key whose tangents run smoothly through its neighbours (the slope between them); the tangents of
    /// keys added this way before are smoothed again. A key at the time of another replaces it.
    void AddKey(float time, float value);
    void AddKey(const Key& key);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys; }
    /// The time of the last key (0 for an empty curve).
    float Duration() const { return keys.empty() ? 0 : keys.back().time; }

private:
    void Insert(const Key& key, bool smooth);
    void Smooth();

    std::vector<Key> keys;
    std::vector<bool> smooth; // per key: its tangents follow its neighbours
};

} // namespace Engine
