#pragma once

#include "Engine/Scene/Template.h"

#include <utility>

namespace Ovreline::Core {

/// A template given by its actor of type T, the T on the root of each copy (the world's typed spawns). Apart
/// from the type it is the plain template; empty when missing.
template <class T>
class ActorTemplate {
public:
    ActorTemplate() = default;
    explicit ActorTemplate(Engine::Template templateObject) : source(std::move(templateObject)) {}

    const Engine::Template& GetTemplate() const { return source; }
    const std::string& GetName() const { return source.GetName(); }
    explicit operator bool() const { return static_cast<bool>(source); }

private:
    Engine::Template source;
};

} // namespace Ovreline::Core
