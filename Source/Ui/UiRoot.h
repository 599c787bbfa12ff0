#pragma once

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/ClassName.h"
#include "Ovreline/Tools/Fsm/StateMachine.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/ModalWindow.h"
#include "Source/Ui/ModalWindowManager.h"
#include "Source/Ui/UiState.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

// A screen root: the actor that owns one family of full-screen states (T names them) and every modal that may open
// over them. Begin-play makes the modal stack and registers the root's own modals; the concrete root then adds its
// states (each is deactivated by its Setup); the scene's game mode makes the first switch. Every switch closes the
// open modals and then publishes MenuStateChangeEvent<T>, also a switch to the state already current.

namespace Source::Ui {

namespace Detail {
/// "We got no modal for type {0}".
void WarnNoModal(const std::type_info& type);
} // namespace Detail

template <class T>
class UiRoot : public Ovreline::Core::Actor {
public:
    /// The root's own modals; AddState appends each state's additional modals that are not listed yet. Look-ups
    /// return the first match.
    std::vector<Engine::Ref<ModalWindow>> modals;

    /// The zero value of T before the first switch.
    T CurrentState() const { return menuState.CurrentState(); }
    T PreviousState() const { return menuState.PreviousState(); }
    /// The root's modal stack; null before begin-play.
    const std::shared_ptr<Ui::ModalWindowManager>& GetModalWindowManager() const { return modalWindowManager; }

    void BeginPlay() override {
        Actor::BeginPlay();
        modalWindowManager = std::make_shared<Ui::ModalWindowManager>(Engine::Ref<Actor>(*this));
        for (const auto& modal : std::vector(modals)) {
            if (modal) {
                modal->OnModalRegistered(modalWindowManager, {});
            }
        }
    }

    /// A missing state registers the id with nothing to run. An id added twice throws std::invalid_argument.
    void AddState(const Engine::Ref<UiState>& state, T id) {
        if (!state) {
            menuState.Add(id, {}, {}, {});
            return;
        }
        menuState.Add(
            id,
            [state] {
                if (state) {
                    state->Enter();
                }
            },
            {},
            [state] {
                if (state) {
                    state->Exit();
                }
            });
        for (const auto& modal : state->AdditionalModals()) {
            if (modal && std::find(modals.begin(), modals.end(), modal) == modals.end()) {
                modals.push_back(modal);
                modal->OnModalRegistered(modalWindowManager, state);
            }
        }
        state->Setup();
    }

    /// Closes every open modal, switches (throws StateMachineException for an id never added; the current id
    /// only warns), then publishes MenuStateChangeEvent<T> with the state now current.
    void SwitchState(T id) {
        if (modalWindowManager && modalWindowManager->ModalIsOpen()) {
            modalWindowManager->CloseAllModals();
        }
        menuState.SwitchTo(id);
        MainMenu::MenuStateChangeEvent<T>(CurrentState()).Call();
    }

    /// One level of history: after A, B, C it goes to B, and from there back to C.
    virtual void ToPreviousState() { SwitchState(menuState.PreviousState()); }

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
    /// The teardown, then the current state's exit; nothing is published and the stack is left alone.
    void OnDestroyed() override {
        Actor::OnDestroyed();
        menuState.Terminate();
    }

    Ovreline::Tools::Fsm::StateMachine<T> menuState;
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
