#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Data/CityData.h"
#include "Source/Data/MapData.h"

namespace Source::Map {

/// A city on the menu's country map: its dot, its name on a panel beside the dot (the side the city's label
/// flags give) and, for a hub, a marker and a larger size.
class CityView : public Ovreline::Core::Actor {
public:
    // Set by the city templates in Content/Templates/MapTemplates.cpp.
    Engine::Ref<Engine::TextRenderer> nameLabel;
    Engine::Ref<Engine::SpriteRenderer> cityDot;
    Engine::Ref<Engine::SpriteRenderer> panel;
    Engine::Ref<Engine::SpriteRenderer> hubIndicator;
    float hubScaleRate = 1.25f;
    float hubIndicatorPositionDiff = 4;

    void Setup(Engine::Ref<Data::MapData> map, Engine::Ref<Data::CityData> city, Engine::Vec2 position, int priority);
    const Engine::Ref<Data::CityData>& CityData() const { return cityData; }

private:
    Engine::Ref<Data::MapData> mapData;
    Engine::Ref<Data::CityData> cityData;
};

} // namespace Source::Map
