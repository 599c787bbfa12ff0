#pragma once

#include "Source/Combat/FlightObjective.h"

namespace Source::Combat {

/// Collected by flying through it; guns and blasts pass it by.
class HoopObjective : public FlightObjective {
public:
    void OverrideGraphics(const std::string& sprite) override { (void)sprite; }
    void OnOverlapBegin(Engine::Collider& other) override {
        (void)other;
        Collect(false);
    }
};

} // namespace Source::Combat
