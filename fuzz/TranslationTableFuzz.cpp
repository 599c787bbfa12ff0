// Any bytes either give a table or a clear refusal, and case mapping of any bytes gives valid UTF-8.
#include "Engine/Data/DataError.h"
#include "Engine/Localisation/TextCase.h"
#include "Engine/Localisation/TranslationTable.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace {

void RequireValidUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::type_error&) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RequireValidUtf8(Engine::TextCase::ToUpper(text));
    RequireValidUtf8(Engine::TextCase::ToLower(text));
    RequireValidUtf8(Engine::TextCase::ToTitle(text));
    try {
        auto table = Engine::TranslationTable::Parse(text, "fuzz.json");
        if (table.language.empty() || table.code.empty()) {
            __builtin_trap();
        }
    } catch (const Engine::DataError&) {
    }
    return 0;
}
