/*
 * Holds one process-wide platform name; Name returns a reference to it, so SetName changes what
 * earlier callers see.
 */
#include "Engine/Device/DevicePlatform.h"

namespace Engine {

namespace {

std::string& Current() {
    static std::string name = "Linux";
    return name;
}

} // namespace

const std::string& DevicePlatform::Name() {
    return Current();
}

void DevicePlatform::SetName(std::string name) {
    Current() = std::move(name);
}

} // namespace Engine
