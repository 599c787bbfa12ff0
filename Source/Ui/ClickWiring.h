#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Source/System/IAudioManager.h"
#include "Source/Tools/ServiceInstance.h"

#include <cstdint>
#include <functional>

namespace Source::Ui {

/// The button click sound, when the audio service runs.
inline void PlayClickSound() {
    if (auto audio = Tools::ServiceInstance<System::IAudioManager>::Get()) {
        audio->ButtonClickSound();
    }
}

/// A click listener on a button that may be missing from the template; the id for Unlisten, 0 for none.
inline std::uint64_t ListenToClicks(const Engine::Ref<Engine::Button>& button, std::function<void()> handler) {
    return button ? button->Clicked().Add(std::move(handler)) : 0;
}

inline void UnlistenClicks(const Engine::Ref<Engine::Button>& button, std::uint64_t& id) {
    if (button && id != 0) {
        button->Clicked().Remove(id);
    }
    id = 0;
}

} // namespace Source::Ui
