#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Source/CommandSystem/Command.h"
#include "Source/Ui/IPopup.h"

#include <functional>
#include <memory>

namespace Source::CommandSystem {

/// A popup held with the object that owns it, so a popup destroyed with its scene reads as missing.
class PopupRef {
public:
    PopupRef() = default;
    template <class T>
    explicit PopupRef(const Engine::Ref<T>& popup)
        : owner(popup.template Cast<Engine::Object>()), target(dynamic_cast<Ui::IPopup*>(popup.TryGet())) {}

    /// Null when there is none or it is gone.
    Ui::IPopup* Get() const { return owner.TryGet() != nullptr ? target : nullptr; }

private:
    Engine::Ref<Engine::Object> owner;
    Ui::IPopup* target = nullptr;
};

/// Shows a popup that is no modal of the root and waits until it closes.
class ShowPopupCommand : public AsyncCommand {
public:
    explicit ShowPopupCommand(PopupRef popup) : popup(std::move(popup)) {}
    /// A popup spawned after the queues are built: looked up at each ask until found.
    explicit ShowPopupCommand(std::function<PopupRef()> find) : find(std::move(find)) {}

    bool CanExecute() override;
    Engine::Routine ExecuteAsync() override;

    /// ShowPopup, then waits, checked once per frame, for its Closed; the flag is set back for the next run.
    /// A stopped wait leaves its close handler subscribed: it removes itself when the popup closes.
    static Engine::Routine ShowAndWait(PopupRef popup, std::shared_ptr<bool> isClosed);

private:
    PopupRef popup;
    std::function<PopupRef()> find;
    std::shared_ptr<bool> isPopupClosed = std::make_shared<bool>(false);
};

} // namespace Source::CommandSystem
