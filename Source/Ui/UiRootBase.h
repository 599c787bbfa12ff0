#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Ui/ModalWindow.h"
#include "Source/Ui/ModalWindowManager.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace Source::Ui {

namespace Detail {
/// "We got no modal for type {0}".
void WarnNoModal(const std::type_info& type);
} // namespace Detail

/// What every screen root is, whatever its states: the modals it owns and their stack. Its states hold it.
class UiRootBase : public Ovreline::Core::Actor {
public:
    /// The root's own modals; AddState appends each state's additional modals that are not listed yet. Look-ups
    /// return the first match.
    std::vector<Engine::Ref<ModalWindow>> modals;

    /// The root's modal stack; null before begin-play.
    const std::shared_ptr<Ui::ModalWindowManager>& GetModalWindowManager() const { return modalWindowManager; }

    /// Makes the modal stack and registers the root's own modals.
    void BeginPlay() override;

    /// The first M that belongs to the root or to a state shown now.
    template <class M>
    Engine::Ref<M> GetModal() const {
        for (const auto& modal : modals) {
            auto typed = modal.template Cast<M>();
            if (!typed) {
                continue;
            }
            const auto& owner = typed->OwnerState();
            if (owner.IsEmpty() || (owner && owner->GetSceneObject().IsActiveInHierarchy())) {
                return typed;
            }
        }
        return {};
    }
    /// The first M that belongs to a state of type S, shown or not.
    template <class M, class S>
    Engine::Ref<M> GetModal() const {
        for (const auto& modal : modals) {
            auto typed = modal.template Cast<M>();
            if (typed && typed->OwnerState().template Cast<S>()) {
                return typed;
            }
        }
        return {};
    }

    /// A missing window warns and opens nothing.
    void ShowModal(const Engine::Ref<ModalWindow>& window, PrepareModal prepareModal = {}) {
        ShowModal(window, std::move(prepareModal), typeid(ModalWindow));
    }
    template <class M>
    void ShowModal(PrepareModal prepareModal = {}) {
        ShowModal(GetModal<M>(), std::move(prepareModal), typeid(M));
    }
    template <class M, class S>
    void ShowModal(PrepareModal prepareModal = {}) {
        ShowModal(GetModal<M, S>(), std::move(prepareModal), typeid(M));
    }

    /// Closes the top entry, whichever modal it is.
    void CloseModal() {
        if (modalWindowManager) {
            modalWindowManager->CloseModal();
        }
    }

protected:
    std::shared_ptr<Ui::ModalWindowManager> modalWindowManager;

private:
    void ShowModal(const Engine::Ref<ModalWindow>& window, PrepareModal prepareModal, const std::type_info& type) {
        if (!window || !modalWindowManager) {
            Detail::WarnNoModal(type);
            return;
        }
        modalWindowManager->ShowModal(window, std::move(prepareModal));
    }
};

} // namespace Source::Ui
