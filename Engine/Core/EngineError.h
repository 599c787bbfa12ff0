#pragma once

#include <stdexcept>

namespace Engine {

/// Misuse of the engine (a dead Ref dereferenced, a bad layer, an object parented under itself).
/// The message names the object and what to do instead.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
