#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Content/Templates/CombatTemplates.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/UiSystem.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Combat/BalloonObjective.h"
#include "Source/Combat/BoardCannon.h"
#include "Source/Combat/Events/ShooterEffectEvent.h"

#include <benchmark/benchmark.h>
#include <memory>

// A frame of the strip flight with the aircraft held in the air, side by side without combat (0) and with it (1):
// 20 balloons in view beside the line of fire, the gun held (a shot a frame), a missile whenever the cannon allows
// (two in flight, each lost after 400 m), an explosion every half second and the trails and pops playing. Headless
// (logic and physics) or drawn offscreen. `actors_spawned`: actors made during the timed frames.

namespace {

using Engine::Vec2;

void CombatFrame(benchmark::State& state, bool drawn) {
    const bool combat = state.range(0) == 1;
    Content::RegisterContent();
    Engine::HeadlessDriver driver;
    Engine::PlatformOptions options;
    options.kind = drawn ? Engine::PlatformKind::Offscreen : Engine::PlatformKind::None;
    options.audio = false;
    options.softwareDrawing = true;
    auto platform = Engine::Platform::Create(options);
    Engine::UiSystem ui(platform.get());
    driver.Loop().AddSystem(*platform);
    driver.Loop().AddSystem(ui);
    auto flight = Content::Scenes::StripFlight::SetUp(1);
    driver.StepFrames(2);
    const auto bcm = flight.aircraft->Bcm();
    Engine::PhysicsBody& body = bcm->Body().Body();
    body.SetGravityScale(0);
    const Vec2 at{200, 60};
    auto hold = [&] {
        flight.aircraft->GetSceneObject().SetPose(at, 0);
        body.SetVelocity({0, 0});
        body.SetAngularVelocity(0);
    };
    const auto cannon = bcm->BoardCannon();
    if (combat) {
        auto holder = flight.world->SpawnActor<Ovreline::Core::Actor>("Combat");
        Content::Templates::AddShooterParts(holder->GetSceneObject());
        const Engine::Template* balloon = Engine::TemplateLibrary::Find(Content::Templates::BalloonTemplate);
        for (int i = 0; i < 20; ++i) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            flight.world->SpawnActor<Source::Combat::BalloonObjective>(
                *balloon, at + Vec2{30.0f + 12.0f * static_cast<float>(i / 2), side * 18}, 0);
        }
        cannon->levelBounds = [at] { return std::optional(Engine::Bounds{{at.x + 100, at.y}, {500, 300}}); };
    }
    hold();
    driver.Loop().SetHeadless(!drawn);
    driver.StepFrames(180); // the missiles and effects at their steady state
    const std::uint64_t actors = Ovreline::Core::World::ActorsRegistered();
    int frame = 0;
    for (auto _ : state) {
        hold();
        if (combat) {
            cannon->ShootGun();
            cannon->ShootMissile();
            if (++frame % 30 == 0) {
                Source::Combat::Events::ShooterEffectEvent(at + Vec2{80, 30},
                                                           Source::Combat::Effects::ShooterEffectType::Explosion)
                    .Call();
            }
        }
        driver.StepFrames(1);
    }
    state.counters["actors_spawned"] = static_cast<double>(Ovreline::Core::World::ActorsRegistered() - actors);
    driver.Loop().RemoveSystem(ui);
    driver.Loop().RemoveSystem(*platform);
}

} // namespace

static void BM_CombatFrame(benchmark::State& state) {
    CombatFrame(state, false);
}
BENCHMARK(BM_CombatFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1200);

static void BM_CombatFrameDrawn(benchmark::State& state) {
    CombatFrame(state, true);
}
BENCHMARK(BM_CombatFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);
