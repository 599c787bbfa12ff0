/*
 * Rethrows the stored exception to sort it by type, as an exception_ptr gives no direct access to
 * its message. A null pointer leaves the message empty and the reason at its default.
 */
#include "Source/Saves/Events/SaveFailure.h"

#include "Engine/Core/Log.h"

namespace Source::Saves::Events {

SaveFailure::SaveFailure(std::exception_ptr failure)
    : exception(std::move(failure)), stackTrace(Engine::CurrentStackTrace(2)) {
    if (!exception) {
        return;
    }
    try {
        std::rethrow_exception(exception);
    } catch (const SaveGameException& error) {
        message = error.what();
        reason = error.ExceptionReason();
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "An unknown exception";
    }
}

} // namespace Source::Saves::Events
