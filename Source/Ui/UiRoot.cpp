/*
 * Logs a warning naming the modal type that was not found.
 */
#include "Source/Ui/UiRoot.h"

namespace Source::Ui::Detail {

void WarnNoModal(const std::type_info& type) {
    Engine::Log::Warning(Engine::Format("We got no modal for type {0}", Ovreline::Core::ClassName(type)));
}

} // namespace Source::Ui::Detail
