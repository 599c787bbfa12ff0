// Reads the bytes as a settings file. A damaged or foreign file may only ever be refused with an EngineError
// (anything else escapes and counts as a crash); what is read must write out as text that reads back the same.
#include "Engine/Core/EngineError.h"
#include "Engine/Device/StoredSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > Engine::StoredSettings::MaxFileBytes) {
        return 0; // the store refuses longer files before parsing them
    }
    Engine::StoredSettings::Values values;
    try {
        values = Engine::StoredSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Engine::EngineError&) {
        return 0;
    }
    if (Engine::StoredSettings::Parse(Engine::StoredSettings::Serialize(values)) != values) {
        std::abort(); // a value that does not survive its own file
    }
    return 0;
}
