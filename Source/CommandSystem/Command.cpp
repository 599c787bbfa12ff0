/*
 * Gives commands their logged class name, and asynchronous ones a synchronous entry that discards
 * the routine.
 */
#include "Source/CommandSystem/Command.h"

#include "Ovreline/Core/ClassName.h"

namespace Source::CommandSystem {

std::string Command::TypeName() const {
    return Ovreline::Core::ClassNameOf(*this);
}

void AsyncCommand::Execute() {
    (void)ExecuteAsync();
}

} // namespace Source::CommandSystem
