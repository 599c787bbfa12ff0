#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Ovreline/Core/World.h"
#include "Source/Ui/EncouragingPanel.h"
#include "Source/Ui/ModalWindow.h"
#include "Source/Ui/UiRoot.h"
#include "Source/Ui/UiState.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Support/ScreenDriver.h"

#include <array>
#include <string>
#include <vector>

namespace Tests {

enum class TestState { A = 0, B = 1, C = 2, Missing = 3, Unknown = 9 };

constexpr auto EnumNamesOf(TestState) {
    return std::to_array<Engine::EnumName<TestState>>({{TestState::A, "A"},
                                                       {TestState::B, "B"},
                                                       {TestState::C, "C"},
                                                       {TestState::Missing, "Missing"},
                                                       {TestState::Unknown, "Unknown"}});
}

/// What the screens did, in order: "enter B (current A)", "exit A".
inline std::vector<std::string>& ScreenJournal() {
    static std::vector<std::string> journal;
    return journal;
}

class TestRoot;

/// A state that notes its enter (with the root's current state then) and exit.
class RecordingState : public Source::Ui::UiState {
public:
    void Enter() override;
    void Exit() override {
        UiState::Exit();
        ScreenJournal().push_back("exit " + GetSceneObject().GetName());
    }
};
class StateA : public RecordingState {};
class StateB : public RecordingState {};
class StateC : public RecordingState {};

/// A three-state root; the fourth id is added with no state.
class TestRoot : public Source::Ui::UiRoot<TestState> {
public:
    Engine::Ref<Source::Ui::UiState> a, b, c;
    void BeginPlay() override {
        UiRoot::BeginPlay();
        AddState(a, TestState::A);
        AddState(b, TestState::B);
        AddState(c, TestState::C);
        AddState({}, TestState::Missing);
    }
};

inline void RecordingState::Enter() {
    UiState::Enter();
    auto root = Owner().Cast<TestRoot>();
    ScreenJournal().push_back("enter " + GetSceneObject().GetName() + " (current " +
                              Engine::EnumToString(root->CurrentState()) + ")");
}

class ModalA : public Source::Ui::ModalWindow {};
class ModalB : public Source::Ui::ModalWindow {};
class StateModal : public Source::Ui::ModalWindow {};

/// A popup of the screens' shape: a backdrop, a panel with a title and a close button bound to ClosePanel, and,
/// when asked, an animator whose show clip (0.2 s) makes the close button answer and whose hide clip (0.25 s)
/// closes the panel at its end.
class TestPopup : public Source::Ui::EncouragingPanel {};

inline Engine::Ref<TestPopup> BuildPopup(Engine::SceneObject& parent, const std::string& name, bool animated) {
    auto rect = Engine::UiFactory::CreateRect(parent, name, {});
    rect->Stretch();
    Engine::Ref<Engine::SceneObject> object(rect->GetSceneObject());
    object->AddComponent<Engine::Canvas>();
    Engine::UiFactory::CreateBackdrop(*object);
    auto panel = Engine::UiFactory::CreatePanel(*object, "Panel", {800, 500});
    auto close = Engine::UiFactory::CreateIconButton(panel->GetSceneObject(), "CloseButton", Engine::UiIcon::Close);
    Engine::RectTransform::Of(close->GetSceneObject())->SetAnchoredPosition({300, 150});
    auto popup = object->AddComponent<TestPopup>();
    popup->closePanelButton = close;
    close->Clicked().Add([target = Engine::Ref<TestPopup>(popup)] { target->ClosePanel(); });
    if (animated) {
        auto animator = object->AddComponent<Engine::Animator>();
        animator->AddState("Show", Engine::AnimationClip(0.2f).AddEvent(0.2f, "PlayShowFeedbacks"));
        animator->AddState("Hide", Engine::AnimationClip(0.25f).AddEvent(0.25f, "AnimatorHidePanel"));
        animator->AddTransition(Engine::Animator::AnyState, "Hide", {Engine::Animator::Condition::Trigger("Hide")});
        popup->animator = animator;
    }
    return popup;
}

/// The three-state root on a world, with its modals: ModalA, ModalB, an overlay, an exclusive one and two popups
/// (with and without an animator) of its own; state B lists a StateModal and ModalA again, state C a second
/// StateModal and B's StateModal again.
struct RootScreen {
    RootScreen() {
        ScreenJournal().clear();
        root = world.world->SpawnActor<TestRoot>(Engine::Template("TestRoot", [this](Engine::SceneObject& object) {
            object.AddComponent<Engine::RectTransform>();
            object.AddComponent<Engine::CanvasScaler>();
            object.AddComponent<Engine::Canvas>()->SetSortingOrder(5);
            auto rootRef = object.AddComponent<TestRoot>();
            rootRef->a = State<StateA>(object, "A");
            rootRef->b = State<StateB>(object, "B");
            rootRef->c = State<StateC>(object, "C");
            modalA = Modal<ModalA>(object, "ModalA");
            modalB = Modal<ModalB>(object, "ModalB");
            overlay = Modal<ModalB>(object, "Overlay");
            overlay->actAsOverlay = true;
            exclusive = Modal<ModalB>(object, "Exclusive");
            exclusive->isExclusive = true;
            animatedPopup = BuildPopup(object, "AnimatedPopup", true);
            plainPopup = BuildPopup(object, "PlainPopup", false);
            rootRef->modals = {modalA, modalB, overlay, exclusive, animatedPopup, plainPopup};
            bModal = Modal<StateModal>(rootRef->b->GetSceneObject(), "BModal");
            cModal = Modal<StateModal>(rootRef->c->GetSceneObject(), "CModal");
            rootRef->b->additionalModals = {bModal, modalA};
            rootRef->c->additionalModals = {cModal, bModal};
        }));
    }

    template <class S>
    static Engine::Ref<S> State(Engine::SceneObject& parent, const std::string& name) {
        auto rect = Engine::UiFactory::CreateRect(parent, name, {});
        rect->Stretch();
        rect->GetSceneObject().AddComponent<Engine::Canvas>();
        Engine::UiFactory::CreateLabel(rect->GetSceneObject(), "Title", name);
        return rect->GetSceneObject().AddComponent<S>();
    }
    template <class M>
    static Engine::Ref<M> Modal(Engine::SceneObject& parent, const std::string& name) {
        auto rect = Engine::UiFactory::CreateRect(parent, name, {600, 400});
        rect->GetSceneObject().AddComponent<Engine::Canvas>();
        return rect->GetSceneObject().AddComponent<M>();
    }

    Source::Ui::ModalWindowManager& Stack() const { return *root->GetModalWindowManager(); }

    BootedWorld world;
    ScreenDriver driver{world.engine};
    Engine::Ref<TestRoot> root;
    Engine::Ref<ModalA> modalA;
    Engine::Ref<ModalB> modalB, overlay, exclusive;
    Engine::Ref<StateModal> bModal, cModal;
    Engine::Ref<TestPopup> animatedPopup, plainPopup;
};

} // namespace Tests
