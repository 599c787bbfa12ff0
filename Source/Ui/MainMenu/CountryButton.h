#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Data/MapData.h"
#include "Source/System/IUiGame.h"

#include <cstdint>

namespace Source::Ui::MainMenu {

/// One country of the selector: its flag and name; a tap travels there, free and without a question.
class CountryButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> countryImage;
    Engine::Ref<Engine::Label> countryName;
    Engine::Ref<Engine::Button> button;

    void Setup(Engine::Ref<Data::MapData> map, System::UiGameRef gm);
    /// The map becomes the travel target (its starting city the active city) and the menu reloads there.
    void OnClick();
    const Engine::Ref<Data::MapData>& TargetMap() const { return targetMap; }

protected:
    void OnDestroyed() override;

private:
    Engine::Ref<Data::MapData> targetMap;
    System::UiGameRef gameMode;
    std::uint64_t clickListener = 0;
};

} // namespace Source::Ui::MainMenu
