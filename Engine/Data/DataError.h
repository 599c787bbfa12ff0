#pragma once

#include "Engine/Core/EngineError.h"

namespace Engine {

/// Authored data that cannot be read: the message names the file and the field.
class DataError : public EngineError {
public:
    using EngineError::EngineError;
};

} // namespace Engine
