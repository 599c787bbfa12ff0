/*
 * Creates the modal stack at begin-play and registers the root's own modals with it, passing an
 * empty owner state where AddState passes the state.
 */
#include "Source/Ui/UiRootBase.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Ovreline/Core/ClassName.h"

namespace Source::Ui::Detail {

void WarnNoModal(const std::type_info& type) {
    Engine::Log::Warning(Engine::Format("We got no modal for type {0}", Ovreline::Core::ClassName(type)));
}

} // namespace Source::Ui::Detail

namespace Source::Ui {

void UiRootBase::BeginPlay() {
    Actor::BeginPlay();
    modalWindowManager = std::make_shared<Ui::ModalWindowManager>(Engine::Ref<Actor>(*this));
    // Loops over a copy, so a modal added to the list during registration cannot invalidate the
    // iteration.
    for (const auto& modal : std::vector(modals)) {
        if (modal) {
            modal->OnModalRegistered(modalWindowManager, {});
        }
    }
}

} // namespace Source::Ui
