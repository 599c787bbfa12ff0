#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Source::Ui::Crates {

/// The crate's glow and its count of draws left, which give way to the summary's picture.
class OpenCrateUi : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::SceneObject> glowingObjectsParent, drawCount, summaryImage;

    void ShowCrateGlowEffects() { SetGlow(true); }
    void HideCrateGlowEffect() { SetGlow(false); }

private:
    void SetGlow(bool shown) {
        if (glowingObjectsParent) {
            glowingObjectsParent->SetActive(shown);
        }
        if (drawCount) {
            drawCount->SetActive(shown);
        }
        if (summaryImage) {
            summaryImage->SetActive(!shown);
        }
    }
};

} // namespace Source::Ui::Crates
