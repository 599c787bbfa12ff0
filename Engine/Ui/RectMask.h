#pragma once

#include "Engine/Scene/Component.h"

namespace Engine {

/// Hides what the objects below draw outside this object's rectangle (its screen box), and keeps pointers
/// outside it from reaching them: a scroll view's viewport. Masks inside masks clip to both.
class RectMask final : public Component {
public:
    void OnCreated() override;
};

} // namespace Engine
