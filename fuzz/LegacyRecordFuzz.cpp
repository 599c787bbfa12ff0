// Reads the bytes as the legacy save record. Anything that is not the record may only ever fail with a
// LegacyRecordError; anything else escapes and counts as a crash.
#include "Source/Saves/Legacy/LegacySaveRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Source::Saves::Legacy::LegacySaveRecord record = Source::Saves::Legacy::ReadLegacySaveRecord({data, size});
        (void)record;
    } catch (const Source::Saves::Legacy::LegacyRecordError&) {
    }
    return 0;
}
