#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/ClassName.h"
#include "Source/CommandSystem/ShowPopupCommand.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

#include <memory>
#include <string>

namespace Source::CommandSystem {

/// Opens the main-menu root's modal of type T through its modal stack, shows it as a popup and waits until it
/// closes. The root is spawned after the queues are built, so the modal is looked up once, on the first ask; a
/// modal missing from the root, or one that is no popup, makes the command skip on every run.
template <class T>
class ShowModalCommand : public AsyncCommand {
public:
    explicit ShowModalCommand(Engine::Ref<System::MainMenuGameMode> gameMode) : gameMode(std::move(gameMode)) {}

    bool CanExecute() override {
        Resolve();
        auto* popup = modalPopup.Get();
        return popup != nullptr && popup->CanShow();
    }

    Engine::Routine ExecuteAsync() override { return ShowThenWait(mainMenuManager, modalPopup, isModalClosed); }

    std::string TypeName() const override { return "ShowModalCommand<" + Ovreline::Core::ClassName<T>() + ">"; }

private:
    static Engine::Routine ShowThenWait(Engine::Ref<Ui::MainMenu::MainMenuManager> root, PopupRef popup,
                                        std::shared_ptr<bool> isClosed) {
        if (!root || popup.Get() == nullptr) {
            co_return;
        }
        root->template ShowModal<T>();
        co_await ShowPopupCommand::ShowAndWait(popup, isClosed);
    }

    void Resolve() {
        if (resolved || !gameMode) {
            return;
        }
        mainMenuManager = gameMode->MainMenuManager();
        if (!mainMenuManager) {
            return;
        }
        resolved = true;
        modalPopup = PopupRef(mainMenuManager->template GetModal<T>());
    }

    Engine::Ref<System::MainMenuGameMode> gameMode;
    Engine::Ref<Ui::MainMenu::MainMenuManager> mainMenuManager;
    PopupRef modalPopup;
    std::shared_ptr<bool> isModalClosed = std::make_shared<bool>(false);
    bool resolved = false;
};

} // namespace Source::CommandSystem
