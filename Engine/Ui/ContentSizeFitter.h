#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Ui/UiRevision.h"

namespace Engine {

/// Sizes its object's rectangle to what its content asks for (its layout group's preferred size, or its
/// label's), per axis: a list that grows with its rows, a label as tall as its text. Applied whenever the
/// layout is rebuilt, before the object's own children are placed.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode GetHorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode value) { UiRevision::Assign(*this, horizontalFit, value); }
    FitMode GetVerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode value) { UiRevision::Assign(*this, verticalFit, value); }

    /// Sets the size now (width first, since a wrapped text's height follows its width).
    void Fit();

    void OnCreated() override;

private:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace Engine
