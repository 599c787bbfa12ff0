/*
 * Stores keys sorted by time and evaluates the cubic pieces between them. Insert keeps `smooth` in
 * step with `keys`, index by index; AddKey then calls Smooth, because a new key changes the slopes
 * of its neighbours.
 */
#include "Engine/Core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Key> curveKeys) {
    for (const Key& key : curveKeys) {
        Insert(key, false);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the slope becomes 0 and, as Insert replaces, just the
    // second key stays.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0, value, 0, 0}});
}

void AnimationCurve::AddKey(float time, float value) {
    Insert({time, value, 0, 0}, true);
    Smooth();
}

void AnimationCurve::AddKey(const Key& key) {
    Insert(key, false);
    Smooth();
}

void AnimationCurve::Insert(const Key& key, bool smoothKey) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time, [](const Key& k, float t) { return k.time < t; });
    auto index = at - keys.begin();
    if (at != keys.end() && at->time == key.time) {
        *at = key;
        smooth[static_cast<size_t>(index)] = smoothKey;
        return;
    }
    keys.insert(at, key);
    smooth.insert(smooth.begin() + index, smoothKey);
}

void AnimationCurve::Smooth() {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!smooth[i] || keys.size() < 2) {
            continue;
        }
        // At either end the key stands in for its missing neighbour. Smoothed keys (0, 0), (1, 2),
        // (4, 6) get slopes 2, 6 / 4 = 1.5 and 4 / 3.
        const Key& before = keys[i == 0 ? 0 : i - 1];
        const Key& after = keys[i + 1 == keys.size() ? i : i + 1];
        float span = after.time - before.time;
        float slope = span > 0 ? (after.value - before.value) / span : 0;
        keys[i].inTangent = keys[i].outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    if (!(time > keys.front().time)) {
        return keys.front().value; // also a NaN time
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The time now lies strictly inside the range, so `next` is neither the first key nor end().
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time, so span scales them to s. EaseInOut(0, 0, 2, 10) at 0.5 has s
    // = 0.25, h01 = 0.15625 and the value 1.5625.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace Engine
