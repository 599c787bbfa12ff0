// Reads the bytes as an --input script. Every line is either a command or an error naming its line on one line
// of text (no control character slips into the log), and the commands play in frame order.
#include "Engine/Core/Log.h"
#include "Engine/Ui/InputScript.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    const Engine::InputScript script = Engine::InputScript::Parse(text);
    for (const std::string& error : script.Errors()) {
        if (!error.starts_with("line ") ||
            std::any_of(error.begin(), error.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            std::abort();
        }
    }
    const auto& commands = script.Commands();
    if (!std::is_sorted(commands.begin(), commands.end(),
                        [](const auto& a, const auto& b) { return a.frame < b.frame; })) {
        std::abort();
    }
    return 0;
}
