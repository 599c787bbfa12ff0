#pragma once

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/ClassName.h"
#include "Ovreline/Tools/Fsm/StateMachine.h"
#include "Source/Ui/MenuStateChangeEvent.h"
#include "Source/Ui/ModalWindow.h"
#include "Source/Ui/ModalWindowManager.h"
#include "Source/Ui/UiRootBase.h"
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

template <class T>
class UiRoot : public UiRootBase {
public:
    /// The zero value of T before the first switch.
    T CurrentState() const { return menuState.CurrentState(); }
    T PreviousState() const { return menuState.PreviousState(); }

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
        MenuStateChangeEvent<T>(CurrentState()).Call();
    }

    /// One level of history: after A, B, C it goes to B, and from there back to C.
    virtual void ToPreviousState() { SwitchState(menuState.PreviousState()); }

protected:
    /// The teardown, then the current state's exit; nothing is published and the stack is left alone.
    void OnDestroyed() override {
        Actor::OnDestroyed();
        menuState.Terminate();
    }

    Ovreline::Tools::Fsm::StateMachine<T> menuState;
};

} // namespace Source::Ui
