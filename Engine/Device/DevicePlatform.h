#pragma once

#include <string>

namespace Engine {

/// The name of the platform the game runs on ("Linux" on the desktop build). Scenes built for the phones hide
/// some objects by it; tests set another name to see that.
class DevicePlatform {
public:
    static const std::string& Name();
    static void SetName(std::string name);
    static bool IsAndroid() { return Name() == "Android"; }
};

} // namespace Engine
