/*
 * Builds a burst of reward icons as a template and registers it. The root carries the timing of
 * the whole flight, and one child per entry of IconOffsets gets its own image, animator and flyer.
 * All the children share one reward table, loaded once per build. Registering also puts the two
 * currency pictures into the shared sprite registry, where they can be found by name.
 */
#include "Content/Templates/Ui/RewardFlyerTemplates.h"

#include "Engine/Data/Resources.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Data/RewardTypeMapping.h"
#include "Source/Ui/Flyers/RewardCollectionFlyer.h"
#include "Source/Ui/Flyers/RewardFlyer.h"

#include <array>
#include <string>

namespace Content::Templates::Ui {

namespace {

constexpr float IconSize = 72;
/// Where the icons burst out to around the spot they rise from, in launch order.
constexpr std::array<Engine::Vec2, 5> IconOffsets{{{0, 0}, {-70, 40}, {64, 52}, {-40, -56}, {58, -44}}};

/// The icon's pop on "Start": it swells from nothing and settles.
Engine::AnimationClip Pop(const Engine::Ref<Engine::SceneObject>& icon) {
    // The scale starts at a fifth of full size, peaks at 1.25 after 0.12 s and is back at 1 on the
    // clip's last instant, so the icon is left at its natural size.
    Engine::AnimationClip clip(0.2f);
    Engine::AnimationCurve scale;
    scale.AddKey(0, 0.2f);
    scale.AddKey(0.12f, 1.25f);
    scale.AddKey(0.2f, 1.0f);
    clip.AddTrack(scale, Engine::AnimationClip::LocalScale(icon));
    return clip;
}

void BuildRewardCollectionFlyer(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta({IconSize, IconSize});
    auto flight = root.AddComponent<Source::Ui::Flyers::RewardCollectionFlyer>();
    flight->inBetweenDelay = 0.09f;
    flight->moveDuration = 0.75f;
    const auto mapping = Engine::Resources::Load<Source::Data::RewardTypeMapping>("Tables/RewardTypeMapping");
    for (std::size_t i = 0; i < IconOffsets.size(); ++i) {
        auto icon = Engine::SceneObject::Create("RewardFlyer" + std::to_string(i + 1), Engine::Ref(root));
        auto rect = icon->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({IconSize, IconSize});
        rect->SetAnchoredPosition(IconOffsets[i]);
        auto image = icon->AddComponent<Engine::Image>();
        image->SetPreserveAspect(true);
        auto animator = icon->AddComponent<Engine::Animator>();
        animator->AddState("Idle");
        animator->AddState("Pop", Pop(icon));
        // "Pop" has no transition out, so the trigger moves an icon once, from "Idle", and the
        // icon then stays in its end pose.
        animator->AddTransition("Idle", "Pop",
                                {Engine::Animator::Condition::Trigger(Source::Ui::Flyers::RewardFlyer::StartTrigger)});
        auto flyer = icon->AddComponent<Source::Ui::Flyers::RewardFlyer>();
        flyer->rewardTypes = mapping;
        flyer->rewardIcon = image;
        flyer->animator = animator;
        flyer->duration = 0.5f;
        flyer->afterAnimationDelay = 0.15f;
    }
}

} // namespace

void RegisterRewardFlyerTemplates() {
    // The flights show the currency icons under the names the reward table gives them.
    auto& sprites = Engine::VectorSpriteRegistry::Shared();
    // The shared modals register these same names with the same glyphs. Looking first keeps
    // whichever came earlier and avoids a second entry.
    if (!sprites.Find("RewardCash")) {
        sprites.Add({"RewardCash", Engine::UiIcons::Get(Engine::UiIcon::Coin)->Shapes()});
    }
    if (!sprites.Find("RewardTokens")) {
        sprites.Add({"RewardTokens", Engine::UiIcons::Get(Engine::UiIcon::Token)->Shapes()});
    }
    Engine::TemplateLibrary::Register(Engine::Template(RewardCollectionFlyerTemplate, BuildRewardCollectionFlyer));
}

} // namespace Content::Templates::Ui
