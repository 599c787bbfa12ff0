/*
 * Holds the one dispatcher as a function-local static, constructed on the first call.
 */
#include "Ovreline/Tools/Events/EventDispatcher.h"

namespace Ovreline::Tools::Events {

EventDispatcher& EventDispatcher::Instance() {
    static EventDispatcher instance;
    return instance;
}

} // namespace Ovreline::Tools::Events
