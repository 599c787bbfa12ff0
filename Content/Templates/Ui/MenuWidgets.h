#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiLook.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/CurrencyButton.h"
#include "Source/Ui/ResourceUpdater.h"
#include "Source/Ui/Stars/FlightStar.h"
#include "Source/Ui/Stars/StarsFiller.h"
#include "Source/Ui/Stars/TotalStarsRating.h"
#include "Source/Ui/UiState.h"

#include <string>
#include <string_view>

// The small pieces the menu's screens are made of, in the interface's look.

namespace Content::Templates::Ui {

/// The term's translation in the current language.
std::string Translate(std::string_view term);

/// Placed by its anchors: `anchor` is both anchors and the pivot, `position` from there.
void Place(Engine::RectTransform& rect, Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size);

/// A white pill of `width` holding an icon and a bold number: the look of every counter.
Engine::Ref<Engine::RectTransform> BuildPill(Engine::SceneObject& parent, const std::string& name, float width);

/// A counter of one currency: its icon and the amount, in a pill.
Engine::Ref<Source::Ui::ResourceUpdater> BuildResourceCounter(Engine::SceneObject& parent, const std::string& name,
                                                              Source::Tools::CurrencyType currency, float width = 230);

/// A price tag (icon and amount) to lay on a button, `width` wide.
Engine::Ref<Source::Ui::CurrencyButton> BuildPriceTag(Engine::SceneObject& parent, const std::string& name,
                                                      float width = 200);

/// The pilot's total stars: a star and the number, in a pill.
Engine::Ref<Source::Ui::Stars::TotalStarsRating> BuildTotalStarsRating(Engine::SceneObject& parent,
                                                                       const std::string& name);

/// One threshold star of `size`: its empty, dull and shiny looks ("EmptyStar", "DullStar", "ShinyStar"), each with a
/// label under it.
Engine::Ref<Source::Ui::Stars::FlightStar> BuildFlightStar(Engine::SceneObject& parent, const std::string& name,
                                                           float size = 96);

/// Three filled stars over three empty ones, in a row `size` tall.
Engine::Ref<Source::Ui::Stars::StarsFiller> BuildStarsFiller(Engine::SceneObject& parent, const std::string& name,
                                                             float size = 44);

/// A screen state stretched between the frame's header and footer, with its own canvas and a heading of the term;
/// the later screens fill it.
template <class S = Source::Ui::UiState>
Engine::Ref<S> BuildTitledState(Engine::SceneObject& parent, const std::string& name, std::string_view titleTerm);

Engine::Ref<Engine::SceneObject> BuildStateFrame(Engine::SceneObject& parent, const std::string& name,
                                                 std::string_view titleTerm);

template <class S>
Engine::Ref<S> BuildTitledState(Engine::SceneObject& parent, const std::string& name, std::string_view titleTerm) {
    return BuildStateFrame(parent, name, titleTerm)->AddComponent<S>();
}

/// The button's clicks call `method` on `target` while the target lives: a handler bound in the template.
template <class T>
void BindClick(Engine::Button& button, Engine::Ref<T> target, void (T::*method)()) {
    button.Clicked().Add([target, method] {
        if (target) {
            ((*target).*method)();
        }
    });
}

/// The frame's heights at the reference size: the header's two rows and the footer.
inline constexpr float HeaderHeight = 232;
inline constexpr float FooterHeight = 156;

} // namespace Content::Templates::Ui
