#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Image.h"

#include <vector>

namespace Source::Ui::Stars {

/// Up to three filled stars (a route button's best).
class StarsFiller : public Engine::Component {
public:
    static constexpr int MaxStars = 3;
    std::vector<Engine::Ref<Engine::Image>> filledStars;

    void SetStarsActive(bool active);
    /// More than MaxStars logs an error and changes nothing.
    void FillStars(int count);
};

} // namespace Source::Ui::Stars
