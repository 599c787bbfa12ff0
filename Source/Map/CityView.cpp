/*
 * Lays out one city on the map: a dot, a name label on a backing panel and, for a hub, a marker
 * beside the name. Everything is derived from the measured label, so the text is set before any
 * size is read.
 */
#include "Source/Map/CityView.h"

#include "Source/Data/RouteCollection.h"

namespace Source::Map {

using Data::CityLabelPosition;

void CityView::Setup(Engine::Ref<Data::MapData> map, Engine::Ref<Data::CityData> city, Engine::Vec2 position,
                     int priority) {
    mapData = std::move(map);
    cityData = std::move(city);
    cityDot->SetSortingOrder(priority);
    GetSceneObject().SetLocalPosition(position);

    nameLabel->text = cityData->CityName();
    const Engine::Vec2 labelSize = nameLabel->GetBounds().Size();
    // The margins grow with the font size: a 2 × 0.5 label at size 1 gets a 2.7 × 0.85 panel.
    Engine::Vec2 panelSize{labelSize.x + 0.7f * nameLabel->size, labelSize.y + 0.35f * nameLabel->size};
    auto& panelObject = panel->GetSceneObject();
    panelObject.SetLocalScale(panelSize);

    const Engine::Vec2 dotHalf = cityDot->GetLocalBounds().Size() * 0.5f;
    const Engine::Vec2 labelHalf = labelSize * 0.5f;
    const CityLabelPosition flags = cityData->LabelPosition();
    constexpr float Gap = 0.02f;
    Engine::Vec2 at;
    // Center leaves x at 0; without Right the label goes left, and below without Top.
    if (!Data::HasFlag(flags, CityLabelPosition::Center)) {
        const float side = dotHalf.x + labelHalf.x + Gap * nameLabel->size;
        at.x = Data::HasFlag(flags, CityLabelPosition::Right) ? side : -side;
    }
    const float rise = dotHalf.y + labelHalf.y + Gap * nameLabel->size;
    at.y = Data::HasFlag(flags, CityLabelPosition::Top) ? rise : -rise;
    panelObject.SetLocalPosition(at);
    nameLabel->GetSceneObject().SetLocalPosition(at);

    const bool hub = mapData->RouteCollection() && mapData->RouteCollection()->IsCityHub(cityData);
    hubIndicator->GetSceneObject().SetActive(hub);
    if (hub) {
        auto& self = GetSceneObject();
        self.SetLocalScale(self.GetLocalScale() * hubScaleRate);
        auto& marker = hubIndicator->GetSceneObject();
        // The panel widens by `w` around the same centre, with the marker at its left and the name
        // moved right by half of `w`. With width 2.7, gap 0.1 and marker 0.2, the panel becomes
        // 3.0, the marker sits 1.3 left of centre and the name shifts 0.15.
        const float w = hubIndicatorPositionDiff + marker.GetLocalScale().x * hubIndicator->GetLocalBounds().Size().x;
        panelSize.x += w;
        panelObject.SetLocalScale(panelSize);
        marker.SetLocalPosition({at.x - (panelSize.x / 2 - w / 2 - hubIndicatorPositionDiff / 2), at.y});
        nameLabel->GetSceneObject().SetLocalPosition({at.x + w / 2, at.y});
    }
}

} // namespace Source::Map
