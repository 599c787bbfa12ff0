#pragma once

#include <string>
#include <typeinfo>

namespace Ovreline::Core {

/// The class's own name without its namespaces ("SkyvoraWorld"), as messages and object names use it.
std::string ClassName(const std::type_info& type);

template <class T>
std::string ClassName() {
    return ClassName(typeid(T));
}
template <class T>
std::string ClassNameOf(const T& object) {
    return ClassName(typeid(object));
}

} // namespace Ovreline::Core
