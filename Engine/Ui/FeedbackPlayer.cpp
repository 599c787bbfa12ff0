/*
 * Runs a list of timed effects against one clock. Play resets the state and advances by zero, then
 * OnFrame keeps calling Advance, which starts each step once its delay has passed, applies it
 * while it lasts and restores its target at the end. Each step has a Running entry at the same
 * index, holding its progress and the scale or colour to put back. Those entries outlive the
 * sequence, so a later Stop can still halt particle systems that were started.
 */
#include "Engine/Ui/FeedbackPlayer.h"

#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Merges several lambdas into one visitor, so std::visit picks the branch by effect type; a `const
// auto&` branch takes the types not named.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Negative, infinite and NaN times count as zero, so a bad value can't keep a step waiting or
// running forever.
float Lasting(float seconds) {
    return std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

bool Authorized(const ParticlePlay& play) {
    return play.particles && (!play.authorized || play.authorized());
}

// Only punches and flashes last; the other effects are over as soon as they start, even if their
// sound or particles go on.
float StepSeconds(const FeedbackStep& step) {
    return std::visit(Overload{[](const ScalePunch& p) { return Lasting(p.seconds); },
                               [](const ColorFlash& f) { return Lasting(f.seconds); },
                               [](const auto&) { return 0.0f; }},
                      step.effect);
}

} // namespace

float FeedbackPlayer::LengthSeconds() const {
    float total = 0;
    for (const FeedbackStep& step : steps) {
        // Steps overlap, so the latest end counts, not the sum: a 0.25 s punch delayed by 0.1 s
        // and a sound delayed by 0.5 s give 0.5 s.
        total = std::max(total, Lasting(step.delaySeconds) + StepSeconds(step));
    }
    return total;
}

void FeedbackPlayer::Play() {
    // Comes before the active check and before the entries are reset, since the old entries hold
    // the rest values that must be put back.
    Stop();
    if (!IsActiveAndEnabled()) {
        return;
    }
    running.assign(steps.size(), Running{});
    elapsed = 0;
    playing = true;
    // Starts the steps without delay right now instead of on the next frame. It also clears
    // `playing` again when nothing is left to run.
    Advance(0);
}

void FeedbackPlayer::Stop() {
    for (std::size_t i = 0; i < running.size() && i < steps.size(); ++i) {
        // Finished steps were already restored by Advance; restoring them again would overwrite
        // changes made to the target since.
        if (running[i].started && !running[i].done) {
            Restore(i);
        }
        // A played system goes on after its step is over, until the player stops.
        if (const auto* play = std::get_if<ParticlePlay>(&steps[i].effect); play && running[i].started) {
            if (Authorized(*play)) {
                play->particles->Stop();
            }
        }
    }
    // Without entries a second Stop does nothing.
    running.clear();
    playing = false;
}

void FeedbackPlayer::OnStarted() {
    for (const FeedbackStep& step : steps) {
        if (const auto* play = std::get_if<ParticlePlay>(&step.effect); play && play->particles) {
            play->particles->Stop();
        }
    }
}

void FeedbackPlayer::OnFrame() {
    if (playing) {
        Advance(unscaledTime ? Time::UnscaledDelta() : Time::Delta());
    }
}

void FeedbackPlayer::OnDeactivated() {
    Stop();
}

void FeedbackPlayer::Advance(float seconds) {
    elapsed += seconds;
    bool left = false;
    // Steps edited while playing: the new ones wait for the next Play.
    for (std::size_t i = 0; i < running.size() && i < steps.size(); ++i) {
        Running& run = running[i];
        if (run.done) {
            continue;
        }
        // Time since this step's own start. It is negative while the delay still runs, which keeps
        // the player going.
        const float since = elapsed - Lasting(steps[i].delaySeconds);
        if (since < 0) {
            left = true;
            continue;
        }
        // Start reads the rest scale or colour, so it must run before the first Apply changes the
        // target.
        if (!run.started) {
            Start(i);
        }
        const float length = StepSeconds(steps[i]);
        // A step of zero length starts and ends in the same call. Past this test `length` is
        // greater than zero, so the division below is sound.
        if (since >= length) {
            Restore(i);
            run.done = true;
        } else {
            Apply(i, since / length);
            left = true;
        }
    }
    // The entries stay in place here; only Stop clears them.
    playing = left;
}

void FeedbackPlayer::Start(std::size_t index) {
    Running& run = running[index];
    run.started = true;
    std::visit(Overload{[&](const ScalePunch& p) {
                            if (p.target) {
                                run.restScale = p.target->GetLocalScale();
                            }
                        },
                        [&](const ColorFlash& f) {
                            if (f.graphic) {
                                run.restColor = f.graphic->GetColor();
                            } else if (f.sprite) {
                                run.restColor = f.sprite->GetColor();
                            }
                        },
                        [&](const SoundBurst& s) {
                            if (!s.clip) {
                                return;
                            }
                            // All sound steps of the player share the object's one source, added
                            // on first use, so a later burst sets a new clip, volume and pitch on
                            // the same source.
                            Ref<SoundSource> source = GetSceneObject().GetComponent<SoundSource>();
                            if (!source) {
                                source = GetSceneObject().AddComponent<SoundSource>();
                            }
                            source->SetClip(s.clip);
                            source->SetVolume(s.volume);
                            source->SetPitch(s.pitch);
                            source->SetLoop(false);
                            source->Play();
                        },
                        [&](const ParticleBurst& b) {
                            if (b.particles) {
                                b.particles->Emit(b.count);
                            }
                        },
                        [&](const ParticlePlay& p) {
                            if (Authorized(p)) {
                                p.particles->Play();
                            }
                        },
                        [&](const HapticBurst& h) { Haptics::PlayPreset(h.preset); }},
               steps[index].effect);
}

void FeedbackPlayer::Apply(std::size_t index, float fraction) {
    const Running& run = running[index];
    std::visit(Overload{[&](const ScalePunch& p) {
                            if (p.target) {
                                // Out fast, then back to rest without going below it.
                                const float swell = std::sin(std::numbers::pi_v<float> * fraction) * (1 - fraction);
                                // The swell is a factor on the rest scale, not on the current one,
                                // so frames don't add up. With a punch of 0.2, a quarter of the
                                // way in gives 0.71 * 0.75 = 0.53, a scale of about 1.11 times
                                // rest; at both ends the swell is 0.
                                p.target->SetLocalScale(Vec2::Scale(run.restScale, Vec2::One() + p.punch * swell));
                            }
                        },
                        [&](const ColorFlash& f) {
                            // Blends from the flash colour at fraction 0 towards the colour read
                            // in Start. The graphic wins when both a graphic and a sprite are set,
                            // in the same order as in Start and Restore.
                            const Color now = Color::Lerp(f.color, run.restColor, fraction);
                            if (f.graphic) {
                                f.graphic->SetColor(now);
                            } else if (f.sprite) {
                                f.sprite->SetColor(now);
                            }
                        },
                        [](const auto&) {}},
               steps[index].effect);
}

// Writes back the exact values read in Start, so no rounding from the animation remains. Effects
// without a rest value need nothing.
void FeedbackPlayer::Restore(std::size_t index) {
    const Running& run = running[index];
    std::visit(Overload{[&](const ScalePunch& p) {
                            if (p.target) {
                                p.target->SetLocalScale(run.restScale);
                            }
                        },
                        [&](const ColorFlash& f) {
                            if (f.graphic) {
                                f.graphic->SetColor(run.restColor);
                            } else if (f.sprite) {
                                f.sprite->SetColor(run.restColor);
                            }
                        },
                        [](const auto&) {}},
               steps[index].effect);
}

} // namespace Engine
