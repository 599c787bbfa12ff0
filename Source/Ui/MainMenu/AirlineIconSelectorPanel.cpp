/*
 * Builds the icon and colour grids, marks the tiles that match the stored choice and moves the
 * marks as the player taps. The tiles themselves store the choice in the game mode and then raise
 * an event; this panel listens, shifts the selection and, for a colour, repaints the icon
 * previews. Setup runs in LateBeginPlay, and OnDestroyed undoes the click listener and the event
 * registrations.
 */
#include "Source/Ui/MainMenu/AirlineIconSelectorPanel.h"

#include "Engine/Loop/Routine.h"
#include "Engine/Ui/LayoutRebuilder.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/ModalWindowManager.h"

namespace Source::Ui::MainMenu {

namespace {

// The grids are taken by value so that the coroutine keeps its own references while suspended;
// references to the caller's variables could dangle by the time it resumes.
Engine::Routine RebuildNextFrame(Engine::Ref<Engine::GridLayoutGroup> first,
                                 Engine::Ref<Engine::GridLayoutGroup> second) {
    // The rebuild waits a frame so that it runs after the tiles spawned in this one have joined
    // their grids.
    co_await Engine::WaitForNextFrame{};
    for (const auto& grid : {first, second}) {
        if (grid) {
            if (auto rect = Engine::RectTransform::Of(grid->GetSceneObject())) {
                Engine::LayoutRebuilder::RebuildImmediate(*rect);
            }
        }
    }
}

Engine::Ref<Engine::SceneObject> ObjectOf(const Engine::Ref<Engine::GridLayoutGroup>& grid) {
    return grid ? Engine::Ref<Engine::SceneObject>(grid->GetSceneObject()) : Engine::Ref<Engine::SceneObject>();
}

} // namespace

void AirlineIconSelectorPanel::LateBeginPlay() {
    ModalWindow::LateBeginPlay();
    const auto world = GetWorld();
    gameMode = world ? System::UiGameRef(world->GetGameMode()) : System::UiGameRef();
    closeListener = ListenToClicks(closeButton, [self = Engine::Ref<AirlineIconSelectorPanel>(*this)] {
        if (self) {
            self->ClosePanel();
        }
    });
    // The close button is wired before this point, so a panel without icon data still has it; the
    // event registration is skipped and subscribed stays false.
    if (!iconsData || !world) {
        return;
    }
    std::string currentIcon = gameMode ? gameMode->AirlineIcon().value_or("") : std::string();
    // A missing name and an empty one both fall back to the default icon, so the loop below has a
    // tile to look for before the player has chosen.
    if (currentIcon.empty()) {
        currentIcon = iconsData->DefaultIconName();
    }
    if (iconWidgetTemplate != nullptr) {
        for (const auto& name : iconsData->Icons()) {
            auto tile = world->SpawnActor<AirlineIconWidget>(*iconWidgetTemplate, ObjectOf(iconGrid));
            if (!tile) {
                continue;
            }
            tile->SetIcon(name);
            const bool marked = name == currentIcon;
            tile->SetSelection(marked);
            if (marked) {
                currentIconSelection = tile;
            }
            iconWidgets.push_back(tile);
        }
    }
    const Engine::Color currentColor =
        iconsData->GetColorByCode(gameMode ? gameMode->AirlineIconColor().value_or("") : "");
    if (iconColorWidgetTemplate != nullptr) {
        for (const Engine::Color color : iconsData->Colors()) {
            auto tile = world->SpawnActor<AirlineIconColorWidget>(*iconColorWidgetTemplate, ObjectOf(colorGrid));
            if (!tile) {
                continue;
            }
            tile->SetColor(color);
            // A stored colour that matches no tile leaves currentColorSelection empty, which the
            // handler allows for.
            const bool marked = Data::AirlineIconsData::SameColour(color, currentColor);
            tile->SetSelection(marked);
            if (marked) {
                currentColorSelection = tile;
            }
            colorWidgets.push_back(tile);
        }
    }
    TintIcons(currentColor);
    Ovreline::Tools::RoutineJobs::StartJob(RebuildNextFrame(iconGrid, colorGrid));
    AirlineIconSelectedEvent::Register(*this, &AirlineIconSelectorPanel::OnIconSelected);
    AirlineIconColorSelectedEvent::Register(*this, &AirlineIconSelectorPanel::OnIconColorSelected);
    subscribed = true;
}

void AirlineIconSelectorPanel::OnDestroyed() {
    ModalWindow::OnDestroyed();
    UnlistenClicks(closeButton, closeListener);
    // LateBeginPlay can return before registering, so the flag tells whether there is something to
    // undo.
    if (subscribed) {
        AirlineIconSelectedEvent::Unregister(*this, &AirlineIconSelectorPanel::OnIconSelected);
        AirlineIconColorSelectedEvent::Unregister(*this, &AirlineIconSelectorPanel::OnIconColorSelected);
        subscribed = false;
    }
}

void AirlineIconSelectorPanel::ClosePanel() {
    PlayClickSound();
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

void AirlineIconSelectorPanel::OnIconSelected(const AirlineIconSelectedEvent& event) {
    // Clearing the old mark first matters when the same tile is tapped again: the other order
    // would leave it unmarked.
    if (currentIconSelection) {
        currentIconSelection->SetSelection(false);
    }
    currentIconSelection = event.IconWidget();
    if (currentIconSelection) {
        currentIconSelection->SetSelection(true);
    }
}

void AirlineIconSelectorPanel::OnIconColorSelected(const AirlineIconColorSelectedEvent& event) {
    if (currentColorSelection) {
        currentColorSelection->SetSelection(false);
    }
    currentColorSelection = event.ColorWidget();
    if (currentColorSelection) {
        currentColorSelection->SetSelection(true);
    }
    // SelectTap stores the new colour before raising the event, so reading it back here yields the
    // choice just made.
    if (iconsData && gameMode) {
        TintIcons(iconsData->GetColorByCode(gameMode->AirlineIconColor().value_or("")));
    }
}

void AirlineIconSelectorPanel::TintIcons(Engine::Color color) {
    for (const auto& tile : iconWidgets) {
        if (tile && tile->icon) {
            tile->icon->SetColor(color);
        }
    }
}

} // namespace Source::Ui::MainMenu
