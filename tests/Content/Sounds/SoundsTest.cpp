/*
 * Compares the sound files on disk with the entries of the sound library, in both directions: an
 * entry's file must be small, decode to its stated length and have a sensible peak, and a file in
 * the folder must belong to an entry unless it is a .json. A second case looks clips up by name
 * and checks their loop flag. Both register the content before they touch the library.
 */
#include "Content/RegisterContent.h"
#include "Engine/Audio/SoundFile.h"
#include "Engine/Audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using Engine::SoundLibrary;

namespace {

constexpr std::uintmax_t MaxFileBytes = 200 * 1024;

// The step between neighbouring samples that `share` of all the clip's steps stay within.
float StepWithin(const std::vector<float>& samples, double share) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::fabs(samples[i] - samples[i - 1]));
    }
    // Scaling by size - 1 keeps a share of 1 on the last step: with 101 steps, 0.99 picks index
    // 99. The clip needs at least two samples, or there is no step to pick.
    auto at = steps.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(steps.size() - 1));
    // Only the value at this position has to be in its sorted place, so a full sort is not needed.
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

} // namespace

TEST(Sounds, EveryClipDecodesToWhatItsManifestClaimsAndIsSmall) {
    Content::RegisterContent();
    ASSERT_FALSE(SoundLibrary::Entries().empty());
    std::set<std::string> listed;
    for (const auto& entry : SoundLibrary::Entries()) {
        SCOPED_TRACE(entry.name);
        listed.insert(entry.file);
        const auto file = SoundLibrary::Folder() / entry.file;
        EXPECT_LT(std::filesystem::file_size(file), MaxFileBytes);
        Engine::AudioClip clip = Engine::DecodeSoundFile(file, entry.name);
        EXPECT_NEAR(clip.LengthSeconds(), entry.seconds, 1.0 / clip.SampleRate());

        const auto& s = clip.Samples();
        float peak = 0;
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.2f) << "loud enough to hear";
        EXPECT_LT(peak, 0.99f) << "never clipped";

        if (entry.loop) {
            // Played round, the join is one more step between neighbours; a click would stand out among the
            // clip's own steps.
            const float join = std::fabs(s.front() - s.back());
            // The limit is the 99 % step, not the largest, so one stray jump inside the clip
            // cannot excuse an equally large one at the join.
            EXPECT_LE(join, StepWithin(s, 0.99)) << "a click where the loop joins";
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.02f) << "starts on silence";
            EXPECT_LT(std::fabs(s.back()), 0.02f) << "ends on silence";
        }
    }
    for (const auto& item : std::filesystem::directory_iterator(SoundLibrary::Folder())) {
        if (item.path().extension() != ".json") {
            EXPECT_TRUE(listed.contains(item.path().filename().string())) << item.path() << " is in no manifest";
        }
    }
}

TEST(Sounds, TheFlightAndTheScreensFindTheClipsTheyName) {
    Content::RegisterContent();
    struct Wanted {
        const char* name;
        bool loop;
    };
    const Wanted wanted[] = {
        {"EngineJet", true},
        {"EnginePropeller", true},
        {"EngineTurboprop", true},
        {"Propeller", true},
        {"Wind", true},
        {"Rain", true},
        {"AlarmPermanent", true},
        {"Scrape", true},
        {"AlarmShort", false},
        {"Warning", false},
        {"GearHydraulics", false},
        {"FlapsServo", false},
        {"TouchDown", false},
        {"Crash", false},
        {"Splash", false},
        {"Click", false},
        {"Coins", false},
        {"Success", false},
        {"Failure", false},
    };
    for (const Wanted& w : wanted) {
        SCOPED_TRACE(w.name);
        const SoundLibrary::Entry* entry = SoundLibrary::FindEntry(w.name);
        // Stops here on a missing name, because the entry is dereferenced next.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->loop, w.loop);
        EXPECT_TRUE(SoundLibrary::Get(w.name));
    }
}
