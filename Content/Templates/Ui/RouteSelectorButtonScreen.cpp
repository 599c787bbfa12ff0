/*
 * Builds the button for one route as three complete faces stacked on the same spot, over a ring
 * that marks the chosen route. BuildFace makes what the faces have in common, and the main builder
 * then adds what differs: the cash and stars of an open route, the requirement of a locked one,
 * the stars won on a completed one. Nothing here picks a face; the builder hands all three, and
 * the ring, to the RouteSelectorButton on the root.
 */
#include "Content/Templates/Ui/RouteSelectorButtonScreen.h"

#include "Content/Templates/Ui/MenuTutorials.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"

namespace Content::Templates::Ui {

using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::MainMenu::RouteButtonCompletedState;
using Source::Ui::MainMenu::RouteButtonDefaultState;
using Source::Ui::MainMenu::RouteButtonLockedState;
using Source::Ui::MainMenu::RouteButtonUnlockedState;

namespace {

constexpr Engine::Vec2 FaceSize{300, 128};

/// The face's own button filling the route button, with the arrival city along its top and the international
/// marks at its left end.
template <class Face>
Engine::Ref<Face> BuildFace(Engine::SceneObject& parent, const std::string& name, Engine::ButtonStyle style) {
    // The factory gives the button a label of its own, which the face doesn't use. It has to be
    // looked up and switched off before the city label below is made, while it is still the label
    // the search finds. The search includes inactive objects, and its result is used without a
    // null test.
    auto button = UiFactory::CreateButton(parent, name, "", style, FaceSize);
    Engine::SceneObject& object = button->GetSceneObject();
    object.GetComponentInChildren<Engine::Label>(true)->GetSceneObject().SetActive(false);
    auto face = object.AddComponent<Face>();
    face->routeButton = button;
    // The neutral style takes dark text and the other styles light text. The plane mark follows
    // the same colour, while the map pin keeps the factory's default.
    const Engine::Color text = style == Engine::ButtonStyle::Neutral ? UiLook::TextDark : UiLook::TextLight;
    auto city = UiFactory::CreateLabel(object, "DestinationAirportName", "", 32, Engine::FontFace::SansBold, text);
    city->SetAlignment(Engine::Alignment::Center);
    city->SetWrap(false);
    Place(*Engine::RectTransform::Of(city->GetSceneObject()), {0.5f, 1}, {0, -12}, {FaceSize.x - 40, 44});
    face->destinationAirportName = city;
    face->internationalRoute = UiFactory::CreateIcon(object, "InternationalRoute", Engine::UiIcon::Plane, 36, text);
    Place(*Engine::RectTransform::Of(face->internationalRoute->GetSceneObject()), {0, 0}, {18, 18}, {36, 36});
    face->internationalFlag = UiFactory::CreateIcon(object, "InternationalFlag", Engine::UiIcon::MapPin, 36);
    Place(*Engine::RectTransform::Of(face->internationalFlag->GetSceneObject()), {0, 0}, {60, 18}, {36, 36});
    face->tutorialElement = AddTutorialElement(object);
    return face;
}

// A line of figures in the lower part of a face. With the anchor at the bottom middle and the
// pivot at the label's lower left corner, `at` is where the text box begins: {-84, 18} spans -84
// to 6 across and 18 to 62 up. Changing the size afterwards therefore moves only the right and top
// edges.
Engine::Ref<Engine::Label> Number(Engine::SceneObject& face, const std::string& name, Engine::Vec2 at,
                                  Engine::Color color) {
    auto label = UiFactory::CreateLabel(face, name, "", 32, Engine::FontFace::SansBold, color);
    label->SetAlignment(Engine::Alignment::Left);
    label->SetWrap(false);
    Place(*Engine::RectTransform::Of(label->GetSceneObject()), {0.5f, 0}, at, {90, 44});
    Engine::RectTransform::Of(label->GetSceneObject())->SetPivot({0, 0});
    return label;
}

} // namespace

void BuildRouteSelectorButton(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta(FaceSize);
    auto button = root.AddComponent<Source::Ui::MainMenu::RouteSelectorButton>();
    // Under the faces, so only its rim shows round the chosen route's button.
    constexpr float Rim = 7;
    // The faces are 300 by 128, so the ring is 314 wide and 142 plus ButtonEdge high. Placed half
    // an edge lower, its top stands 7 above the face and its bottom 7 plus ButtonEdge below it,
    // which leaves an even rim round a button that has a raised edge underneath.
    const Engine::Vec2 ringSize = FaceSize + Engine::Vec2{2 * Rim, 2 * Rim + UiLook::ButtonEdge};
    auto ring = UiFactory::CreatePanel(root, "ChosenMark", ringSize);
    ring->SetColor(UiLook::TextDark);
    ring->SetShadow(std::nullopt);
    ring->SetRaycastTarget(false);
    ring->SetCornerRadius(ringSize.y / 2); // the pill of the faces, a rim wider
    Place(*Engine::RectTransform::Of(ring->GetSceneObject()), {0.5f, 0.5f}, {0, -UiLook::ButtonEdge / 2}, ringSize);
    ring->GetSceneObject().SetActive(false);
    button->chosenMark = Engine::Ref<Engine::SceneObject>(ring->GetSceneObject());

    auto unlocked = BuildFace<RouteButtonUnlockedState>(root, "UnlockedState", Engine::ButtonStyle::Primary);
    Engine::SceneObject& open = unlocked->GetSceneObject();
    unlocked->cashRewardImage = UiFactory::CreateIcon(open, "CashRewardImage", Engine::UiIcon::Coin, 40);
    Place(*Engine::RectTransform::Of(unlocked->cashRewardImage->GetSceneObject()), {0.5f, 0}, {-110, 22}, {40, 40});
    unlocked->cashReward = Number(open, "CashReward", {-84, 18}, UiLook::TextLight);
    unlocked->starsFiller = BuildStarsFiller(open, "StarsFiller", 34);
    Place(*Engine::RectTransform::Of(unlocked->starsFiller->GetSceneObject()), {1, 0}, {-18, 22}, {34 * 3 + 16, 34});

    auto locked = BuildFace<RouteButtonLockedState>(root, "LockedState", Engine::ButtonStyle::Neutral);
    Engine::SceneObject& shut = locked->GetSceneObject();
    // The star and the crate take the same spot, one for each kind of requirement, so they would
    // overlap if both were shown.
    locked->starIcon = UiFactory::CreateIcon(shut, "StarIcon", Engine::UiIcon::Star, 40);
    Place(*Engine::RectTransform::Of(locked->starIcon->GetSceneObject()), {0.5f, 0}, {-82, 22}, {40, 40});
    locked->collectionPowerIcon = UiFactory::CreateIcon(shut, "CollectionPowerIcon", Engine::UiIcon::Crate, 40);
    Place(*Engine::RectTransform::Of(locked->collectionPowerIcon->GetSceneObject()), {0.5f, 0}, {-82, 22}, {40, 40});
    // "10 / 12": what is held, then what the route asks.
    locked->collectedAmount = Number(shut, "CollectedAmount", {-50, 18}, UiLook::TextDark);
    // The three parts meet around the slash: the held amount fills -50 to 14 and is set to the
    // right, the slash takes 18 to 38, and the required amount starts at 40. Longer numbers thus
    // grow away from the slash on both sides.
    locked->collectedAmount->SetAlignment(Engine::Alignment::Right);
    Engine::RectTransform::Of(locked->collectedAmount->GetSceneObject())->SetSizeDelta({64, 44});
    auto of = Number(shut, "Of", {18, 18}, UiLook::TextMuted);
    of->SetText("/");
    Engine::RectTransform::Of(of->GetSceneObject())->SetSizeDelta({20, 44});
    locked->requiredAmount = Number(shut, "RequiredAmount", {40, 18}, UiLook::TextMuted);

    auto completed = BuildFace<RouteButtonCompletedState>(root, "CompletedState", Engine::ButtonStyle::Positive);
    completed->acquiredStarsFiller = BuildStarsFiller(completed->GetSceneObject(), "AcquiredStarsFiller", 40);
    Place(*Engine::RectTransform::Of(completed->acquiredStarsFiller->GetSceneObject()), {0.5f, 0}, {0, 22},
          {40 * 3 + 16, 40});

    button->unlockedButtonState = unlocked;
    button->lockedButtonState = locked;
    button->routeCompletedButtonState = completed;
}

void RegisterRouteSelectorButtonTemplate() {
    Engine::TemplateLibrary::Register(Engine::Template(RouteSelectorButtonTemplate, BuildRouteSelectorButton));
}

} // namespace Content::Templates::Ui
