/*
 * Times a four-state machine's tick while its any-state conditions stay false, with states and
 * transitions added before Prepare and ticking only after it.
 */
#include "Ovreline/Tools/Fsm/Transitional/TransitionalFsm.h"

#include <benchmark/benchmark.h>

namespace {

enum class Look { Locked = 0, Available = 1, Selected = 2, Owned = 3 };

} // namespace

// A selector button's refresh: any-state conditions that do not hold, then the current state's tick.
static void BM_TransitionalFsmTickNoTransition(benchmark::State& state) {
    Ovreline::Tools::Fsm::Transitional::TransitionalFsm<Look> fsm;
    int ticks = 0;
    for (Look look : {Look::Locked, Look::Available, Look::Selected, Look::Owned}) {
        fsm.AddState(look, {}, [&ticks] { ++ticks; }, {});
    }
    bool never = false;
    for (Look look : {Look::Available, Look::Selected, Look::Owned}) {
        // The condition reads its flag through a reference, and nothing sets that flag, so these
        // three transitions are refused whenever they are evaluated.
        fsm.AddAnyTransition(look, [&never] { return never; });
    }
    fsm.Prepare();
    for (auto _ : state) {
        fsm.Tick();
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_TransitionalFsmTickNoTransition);
