#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Image.h"

#include <cstdint>

namespace Source::Ui::Widgets {

/// Fills the loading scene's bar with the progress of the scene it loads.
class LoadingScreenBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> loadingBarFiller;

    void UpdateLoadingBar(float t);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::uint64_t listener = 0;
};

} // namespace Source::Ui::Widgets
