#pragma once

#include "Ovreline/Tools/Subscriber.h"

namespace Ovreline::Tools::Events {

/// A subscriber of events of class T: a method of a target object, or a free function, taking the event.
/// A callback built again for the same target and method equals the first, so it unsubscribes it.
template <class T>
using Callback = Subscriber<const T&>;

} // namespace Ovreline::Tools::Events
