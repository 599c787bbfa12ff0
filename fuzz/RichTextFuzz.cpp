// Label text from translations, saves and players: any bytes lay out without fault, and what is drawn is valid
// UTF-8 that never holds more characters than were given.
#include "Engine/Core/Utf8.h"
#include "Engine/Ui/RichText.h"
#include "Engine/Ui/TextLayout.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    float width = static_cast<float>(data[0]) * 4; // 0 never wraps
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string shown = Engine::Utf8::Sanitize(text);
    Engine::TextStyle style;
    style.alignment = static_cast<Engine::Alignment>(data[0] % 9);
    for (bool rich : {true, false}) {
        auto runs = rich ? Engine::RichText::Parse(shown) : Engine::RichText::Plain(shown);
        auto layout = Engine::TextLayout::Build(runs, style, {width, 100});
        std::size_t drawn = 0;
        for (const Engine::PlacedRun& run : layout.runs) {
            if (!Engine::Utf8::IsValid(run.text)) {
                __builtin_trap();
            }
            drawn += run.text.size();
        }
        if (drawn > shown.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
