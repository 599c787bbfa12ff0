#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/CurrencySprites.h"
#include "Source/System/IUiGame.h"
#include "Source/System/UpdateResourceEvent.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/MainMenuState.h"
#include "Source/Ui/MenuStateChangeEvent.h"

#include <functional>
#include <memory>

namespace Source::Ui {

/// A counter of one currency. It follows the economy, except that a plain addition is left for the flying reward
/// icons to reveal when they land (or for the next screen switch).
class ResourceUpdater : public Ovreline::Core::Components::ActorComponent {
public:
    std::shared_ptr<Data::CurrencySprites> currencySprites;
    Engine::Ref<Engine::Label> amountText;
    Engine::Ref<Engine::Image> currencyIcon;
    Tools::CurrencyType currencyType = Tools::CurrencyType::Cash;
    /// Optional; played at every refresh.
    Engine::Ref<Engine::FeedbackPlayer> feedback;
    /// The pulse, disabled while idle.
    Engine::Ref<Engine::Animator> animator;

    /// Shows the held amount; with `animate` the pulse restarts.
    void UpdateResource(bool animate);

    void LateBeginPlay() override;
    void OnActivated() override;

protected:
    void OnDestroyed() override;

private:
    void OnMenuStateChange(const MenuStateChangeEvent<MainMenu::MainMenuState>& event);
    void OnUpdateResource(const System::UpdateResourceEvent& event);
    void WriteAmount();

    System::UiGameRef gameMode;
    bool subscribed = false;
};

} // namespace Source::Ui
