#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiLook.h"
#include "Source/Ui/FlightScreenSettings.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The builders of the flight's screens, one file each, and the few pieces they share.

namespace Content::Templates::Ui::Flight {

// The names every screen of the flight is written in.
using Engine::ButtonStyle;
using Engine::Color;
using Engine::FontFace;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiIcon;
using Engine::UiLook;
using Engine::Vec2;

// Sorting orders: the flight's screens above the cockpit, the blinder above them, the briefing on top. The day
// card lies under the screens (a view opened while it shows dims it) and over the cockpit.
inline constexpr int ScreenOrder = 20;
inline constexpr int DayCardOrder = ScreenOrder - 2;
// The pause's panel covers the cockpit and every flight screen shown with it (the airport screen's buttons are not
// pressed through it); the failure notices lie over the pause, so one opened while paused stays reachable.
inline constexpr int PauseOrder = ScreenOrder + 1;
inline constexpr int FailurePanelsOrder = PauseOrder + 1;
inline constexpr int BlinderOrder = 40;
inline constexpr int BriefingOrder = 50;

std::shared_ptr<Source::Ui::FlightScreenSettings> Settings();

/// Anchored at a corner or edge of the parent (anchor and pivot alike), `offset` in from it.
void Pin(const Engine::Component& part, Engine::Vec2 anchor, Engine::Vec2 offset);
void Stretch(const Engine::Component& part);

/// A root canvas under the template's root. Its rectangle comes first: inside a template's builder nothing's
/// creation callback has run yet, and the children's layout reads it.
Engine::Ref<Engine::SceneObject> Canvas(Engine::SceneObject& root, int order);

inline Engine::Ref<Engine::Label> Text(Engine::SceneObject& parent, const std::string& name, std::string_view text,
                                       float size, Engine::FontFace face, Engine::Color color, Engine::Vec2 box) {
    return Engine::UiFactory::CreateLabel(parent, name, text, size, face, color, box);
}

/// A view of the airport screen over everything else: the cockpit dimmed, a panel with a heading and a close
/// button. Returns the panel's object.
Engine::SceneObject& ViewFrame(Engine::SceneObject& view, std::string_view titleTerm, Engine::Vec2 size,
                               const std::function<void()>& onClose);

/// A coin and a number (returned) in a pill: the player's cash on a panel.
Engine::Ref<Engine::Label> CashPill(Engine::SceneObject& parent, const std::string& name, float width,
                                    Engine::Vec2 anchor, Engine::Vec2 offset);

/// The little "AD" mark of a rewarded video, at the button's left end.
Engine::Ref<Engine::SceneObject> AdMark(Engine::SceneObject& button);

/// The airport screen: the standby view, the cockpit upgrades and the refuel view.
void BuildAirportUi(Engine::SceneObject& root);
void BuildBlinder(Engine::SceneObject& root);
/// The day card shown as the flight begins.
void BuildPreFlightPanel(Engine::SceneObject& root);
void BuildInFlightNotifications(Engine::SceneObject& root);
/// The in-flight tutorial: its runner, an instruction card per step and the fade before a restart.
void BuildTutorialRunner(Engine::SceneObject& root);
/// The briefing's card, built for the portrait screen it turns to, filled in for `briefing` (on `root`).
void BuildBriefing(Engine::SceneObject& root, Source::Ui::PostFlight::TransportBriefingPanel& briefing);

} // namespace Content::Templates::Ui::Flight
