/*
 * Writes small WAV files and manifests into a temporary folder, then decodes them directly or
 * through the sound library. The helpers assemble the WAV bytes, so each test knows the exact
 * samples behind its expected values. Direct decoding throws on a bad file, while the library logs
 * a warning and returns null for it, but throws when the folder's manifest itself is refused.
 */
#include "Engine/Audio/SoundFile.h"

#include "Engine/Audio/SoundLibrary.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Lowest byte first, as WAV requires, whatever the byte order of the machine: 0x01020304 is
// written as 04 03 02 01.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A 16-bit PCM WAV file of interleaved frames.
std::string Wav(int rate, int channels, const std::vector<std::int16_t>& samples) {
    std::string data;
    for (std::int16_t s : samples) {
        // The cast keeps the bits of a negative sample: -16384 becomes 0xC000 and is written as 00
        // C0.
        Put16(data, static_cast<std::uint16_t>(s));
    }
    std::string out = "RIFF";
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk with its header, 8
    // for the data header, then the samples.
    Put32(out, static_cast<std::uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second at two bytes a sample: 22050 Hz in stereo gives 88200.
    Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // caller reads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace

TEST(SoundFile, DecodesWavMixedDownToMono) {
    Tests::TempDir dir;
    // Each frame is the mean of its two channels over 32768: (16384 + 0) / 2 gives 0.25, the
    // second frame gives -0.5, and 32767 gives 0.99997, within the tolerance of 1.
    Write(dir / "Stereo.wav", Wav(22050, 2, {16384, 0, -16384, -16384, 32767, 32767}));
    AudioClip clip = DecodeSoundFile(dir / "Stereo.wav", "Stereo");
    EXPECT_EQ(clip.Name(), "Stereo");
    EXPECT_EQ(clip.SampleRate(), 22050);
    ASSERT_EQ(clip.Samples().size(), 3u);
    EXPECT_NEAR(clip.Samples()[0], 0.25f, 1e-4f);
    EXPECT_NEAR(clip.Samples()[1], -0.5f, 1e-4f);
    EXPECT_NEAR(clip.Samples()[2], 1.0f, 1e-4f);
}

TEST(SoundFile, RefusesWhatIsNoSoundWithTheFileAndReasonInTheMessage) {
    Tests::TempDir dir;
    const std::string good = Wav(22050, 1, {1, 2, 3, 4});
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"missing", "", "cannot be read"},
        {"text", "not a sound at all, just words", "cannot be read"},
        {"no samples", Wav(22050, 1, {}), "frames"},
        {"a rate below 8 kHz", Wav(4000, 1, {1, 2}), "channels at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".wav");
        // Empty bytes mean that no file is written, which makes the "missing" case. The "no
        // samples" case still has its 44-byte header.
        if (!c.bytes.empty()) {
            Write(file, c.bytes);
        }
        try {
            DecodeSoundFile(file, "Bad");
            ADD_FAILURE() << "decoded";
        } catch (const SoundFileError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

TEST(SoundLibrary, FindsClipsByNameAndStaysSilentForWhatItCannotRead) {
    Tests::TempDir dir;
    // 2205 samples at 22050 Hz last the 0.1 s that the manifest states.
    Write(dir / "Beep.wav", Wav(22050, 1, std::vector<std::int16_t>(2205, 1000)));
    Write(dir / "Broken.wav", "RIFF....");
    Write(dir / "Sounds.json", R"({"clips": [
        {"name": "Beep", "file": "Beep.wav", "seconds": 0.1},
        {"name": "Broken", "file": "Broken.wav", "seconds": 1, "loop": true}]})");
    // Accepts the folder although Broken.wav cannot be decoded: that failure shows only when the
    // clip is asked for.
    SoundLibrary::SetFolder(dir.Path());
    ASSERT_EQ(SoundLibrary::Entries().size(), 2u);
    EXPECT_TRUE(SoundLibrary::FindEntry("Broken")->loop);

    auto beep = SoundLibrary::Get("Beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->LengthSeconds(), 0.1f, 1e-4f);
    EXPECT_EQ(SoundLibrary::Get("Beep"), beep) << "decoded once, shared";

    // Counts from here: Broken is asked for twice but warns once, and Nowhere adds the second
    // warning.
    Tests::LogCapture log;
    EXPECT_EQ(SoundLibrary::Get("Broken"), nullptr);
    EXPECT_EQ(SoundLibrary::Get("Broken"), nullptr);
    EXPECT_EQ(SoundLibrary::Get("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "one warning per name";

    // In turn: a path that leaves the folder, a name used twice, an entry without its file and
    // length, and JSON that is cut short.
    for (const char* manifest :
         {R"({"clips": [{"name": "A", "file": "../A.wav", "seconds": 1}]})",
          R"({"clips": [{"name": "A", "file": "A.wav", "seconds": 1}, {"name": "A", "file": "B.wav", "seconds": 1}]})",
          R"({"clips": [{"name": "A"}]})", "{"}) {
        SCOPED_TRACE(manifest);
        Write(dir / "Sounds.json", manifest);
        EXPECT_THROW(SoundLibrary::SetFolder(dir.Path()), SoundFileError);
    }
    EXPECT_THROW(SoundLibrary::SetFolder(dir / "nowhere"), SoundFileError);
    // Compares pointers, so the earlier folder's decoded clip must still be held after all five
    // refusals.
    EXPECT_EQ(SoundLibrary::Get("Beep"), beep) << "a refused folder changes nothing";
}
