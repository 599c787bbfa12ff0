/*
 * Shows a star count by enabling the first images of a list and disabling the rest, and can hide
 * the whole object.
 */
#include "Source/Ui/Stars/StarsFiller.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneObject.h"

namespace Source::Ui::Stars {

void StarsFiller::SetStarsActive(bool active) {
    GetSceneObject().SetActive(active);
}

void StarsFiller::FillStars(int count) {
    if (count > MaxStars) {
        Engine::Log::Error("Number of stars tried to fill are greater than the Max limit");
        return;
    }
    for (std::size_t i = 0; i < filledStars.size(); ++i) {
        if (filledStars[i]) {
            // A count of 2 enables images 0 and 1; zero or less disables all.
            filledStars[i]->SetEnabled(static_cast<int>(i) < count);
        }
    }
}

} // namespace Source::Ui::Stars
