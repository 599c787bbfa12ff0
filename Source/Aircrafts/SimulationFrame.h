#pragma once

#include "Engine/Core/Vec2.h"

#include <array>

namespace Source::Aircrafts {

/// One physics step of the aircraft's motion.
struct SimulationFrame {
    float airSpeed = 0;
    float verticalSpeed = 0;
    ::Engine::Vec2 normalizedVelocity{};
    ::Engine::Vec2 velocity{};
    ::Engine::Vec2 position{};
};

/// The last 16 physics steps, written in place; `bufferPosition` is the slot the next write goes to.
class SimulationRing {
public:
    static constexpr int LookBackFrames = 16;

    /// Slots not yet written read all zeros.
    const SimulationFrame& LastFrame() const { return frames[PreviousPosition()]; }
    const SimulationFrame& SecondToLastFrame() const { return frames[SecondToPreviousPosition()]; }
    int Position() const { return bufferPosition % LookBackFrames; }
    void SetPosition(int value) { bufferPosition = value < LookBackFrames ? value : 0; }
    int PreviousPosition() const { return bufferPosition == 0 ? LookBackFrames - 1 : bufferPosition - 1; }
    int SecondToPreviousPosition() const {
        return bufferPosition >= 2 ? bufferPosition - 2 : LookBackFrames - 2 + bufferPosition;
    }
    void Write(const SimulationFrame& frame) {
        frames[static_cast<std::size_t>(Position())] = frame;
        bufferPosition = (bufferPosition + 1) % LookBackFrames;
    }
    /// Every slot holds `frame` (a ring seeded before its first step).
    void Fill(const SimulationFrame& frame) { frames.fill(frame); }

private:
    std::array<SimulationFrame, LookBackFrames> frames{};
    int bufferPosition = 0;
};

} // namespace Source::Aircrafts
