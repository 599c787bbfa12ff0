#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"

namespace Source::Ui {

/// Calls `method` on `target` after `seconds` of scaled game time (standing still while the game is paused), when
/// the target still lives then.
template <class T>
Engine::Routine CallAfterScaledSeconds(Engine::Ref<T> target, double seconds, void (T::*method)()) {
    co_await Engine::WaitForSeconds{seconds};
    if (target) {
        ((*target).*method)();
    }
}

} // namespace Source::Ui
