#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Source::Ui {

/// The base of the badges: a dot on a button that shows while something awaits the player.
class NotificationPresenter : public Ovreline::Core::Components::ActorComponent {
public:
    /// The badge; optional.
    Engine::Ref<Engine::SceneObject> notificationObject;

    virtual bool CanShow() const = 0;
    /// Shows the badge exactly while CanShow; subclasses call it whenever their condition may have changed.
    void UpdateNotification();
};

} // namespace Source::Ui
