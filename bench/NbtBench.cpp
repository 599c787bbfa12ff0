/*
 * Times reading and writing NBT save data chunk by chunk, and reports bytes per second beside the
 * save's size and chunk count. The data comes from one of three sources: a large save built in
 * memory, a new game's file written and read back, or a file chosen through the environment. Each
 * source sits in a function-local static, prepared on first use and then shared by its read and
 * its write benchmark. Registration runs while the program starts and picks either the
 * environment's file or both built-in saves.
 */
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Data/Nbt/NbtReader.h"
#include "Engine/Data/Nbt/NbtWriter.h"
#include "bench/BenchSave.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

using namespace Engine;

namespace {

std::shared_ptr<NbtList> IntList(std::string name, std::size_t count) {
    auto list = std::make_shared<NbtList>(std::move(name), NbtTagType::Int);
    for (std::size_t i = 0; i < count; ++i) {
        // NBT lists store their elements without names, hence the empty one. Values alternate from
        // 0, so a count of 12 gives six zeros and six ones.
        list->Add(std::make_shared<NbtInt>("", static_cast<std::int32_t>(i % 2)));
    }
    return list;
}

std::shared_ptr<NbtCompound> Chunk(const char* name) {
    return std::make_shared<NbtCompound>(name);
}

// A save of a player far into the game: three maps of 150 routes, 200 aircraft, three seasons,
// a long quest line; each chunk is one child of the root, as the save file holds them.
std::shared_ptr<NbtCompound> LateGameSave() {
    auto save = std::make_shared<NbtCompound>("save");

    auto player = Chunk("playerData");
    player->SetFloat("milesTraveled", 123456.5f);
    // The escaped bytes are one four-byte UTF-8 character, so the name takes 13 bytes for 10
    // characters and the string path meets more than ASCII.
    player->SetString("airlineName", "Vorn Air \xF0\x9F\x9B\xAB");
    player->SetString("airlineIcon", "icon_07");
    player->SetString("airlineIconColor", "#3366FF");
    player->SetString("currentLocation", "Zakynthos");
    player->SetString("currentMap", "Greece");
    for (const char* key : {"successfulFlights", "waterLands", "completedDailyTasks", "day", "dayTime", "stars"}) {
        player->SetInt(key, 417);
    }
    auto tutorials = std::make_shared<NbtList>("completedTutorials", NbtTagType::String);
    for (int i = 0; i < 20; ++i) {
        tutorials->Add(std::make_shared<NbtString>("", fmt::format("Tutorial_Step_{}", i)));
    }
    player->Add(tutorials);
    auto currencies = std::make_shared<NbtCompound>("currencies");
    for (const char* currency : {"Cash", "Tokens", "Seasonal", "CollectionPower"}) {
        currencies->SetInt(currency, 98765);
    }
    player->Add(currencies);
    save->Add(player);

    auto maps = Chunk("mapData");
    for (const char* list : {"unlockedMaps", "giftOpened", "aircraftPackagesBought", "generateDailyMission"}) {
        maps->Add(IntList(list, 12));
    }
    for (const char* mapId : {"Greece", "Germany", "Colorado"}) {
        // Each map's compound sits beside the integer lists in the same parent, so map ids and
        // list names must stay distinct.
        auto routes = std::make_shared<NbtCompound>(mapId);
        for (int route = 0; route < 150; ++route) {
            // The route number is padded with zeros to 12 digits, so route 7 ends in 000000000007.
            // Every key is thus distinct within its map and 36 characters long, which makes names
            // a large share of the bytes: 450 such keys over the three maps.
            auto status = std::make_shared<NbtCompound>(fmt::format("5f0c2b9e-1d3a-4c6b-9e7f-{:012}", route));
            status->SetFloat("personalBestQuality", 0.87f);
            status->SetInt("bestAwardedStars", 3);
            status->SetLong("dateOfPb", 0x48D9A1B2C3D4E5F6);
            status->SetInt("routeSeen", 1);
            status->SetInt("unlockShown", 1);
            routes->Add(status);
        }
        maps->Add(routes);
    }
    save->Add(maps);

    auto tasks = Chunk("taskData");
    tasks->SetLong("dateOfLastDailyMission", 0x48D9A1B2C3D4E5F6);
    auto daily = std::make_shared<NbtCompound>("dailyTasks");
    // Shares its name with the chunk two levels above; the two don't clash, because a name only
    // has to be unique within its own compound.
    auto active = std::make_shared<NbtCompound>("taskData");
    for (int task = 0; task < 4; ++task) {
        auto status = std::make_shared<NbtCompound>(fmt::format("TASK_FLY_ROUTES_{}", task));
        status->SetInt("progress", task);
        status->SetInt("wasAwarded", 0);
        active->Add(status);
    }
    daily->Add(active);
    tasks->Add(daily);
    save->Add(tasks);

    auto aircraft = Chunk("aircraftData");
    // Each aircraft carries eleven values: one float, eight ints and two longs, so 200 of them
    // give 2200 small tags. An NBT int takes four bytes whatever its value, so the numbers chosen
    // here don't change the size.
    for (int id = 1; id <= 200; ++id) {
        auto status = std::make_shared<NbtCompound>(fmt::format("Aircraft Model {}", id));
        status->SetFloat("currentFuel", 1520.25f);
        for (const char* key : {"currentLevel", "ownedParts"}) {
            status->SetInt(key, id);
        }
        status->SetLong("dateOfCrash", 0);
        status->SetLong("dateOfLastTestFlight", 0x48D9A1B2C3D4E5F6);
        for (const char* key : {"engineFail", "gearFail", "flapsFail", "isUnlocked", "hasBlueprint", "id"}) {
            status->SetInt(key, id % 2);
        }
        aircraft->Add(status);
    }
    save->Add(aircraft);

    auto seasons = Chunk("seasonPassData");
    for (int season = 0; season < 3; ++season) {
        auto data = std::make_shared<NbtCompound>(fmt::format("Season_{}", season));
        auto rewards = std::make_shared<NbtList>("rewardData", NbtTagType::Compound);
        for (int level = 0; level < 50; ++level) {
            // Left unnamed because it becomes a list element. Three seasons of 50 levels make 150
            // of these compounds with two ints each.
            auto claim = std::make_shared<NbtCompound>();
            claim->SetInt("isFreeRewardClaimed", 1);
            claim->SetInt("isGoldRewardClaimed", 0);
            rewards->Add(claim);
        }
        data->Add(rewards);
        data->SetLong("startDate", 0x48D9A1B2C3D4E5F6);
        seasons->Add(data);
    }
    seasons->SetString("activeSeasonId", "Season_2");
    save->Add(seasons);

    auto quests = Chunk("questsData");
    auto collections = std::make_shared<NbtCompound>("questCollections");
    auto line = std::make_shared<NbtCompound>("MainQuestLine");
    // The deepest branch of the save: quest states lie under questsData, questCollections,
    // MainQuestLine and specificQuests, keyed by their number as text, "0" to "99".
    auto specific = std::make_shared<NbtCompound>("specificQuests");
    for (int quest = 0; quest < 100; ++quest) {
        auto state = std::make_shared<NbtCompound>(std::to_string(quest));
        state->SetInt("initDay", quest);
        state->SetInt("initTimeOfDay", 1);
        specific->Add(state);
    }
    line->SetInt("completedQuests", 60);
    line->Add(specific);
    collections->Add(line);
    quests->Add(collections);
    save->Add(quests);

    auto prefs = Chunk("playerPrefs");
    for (const char* key : {"IsMusicOn", "IsSfxOn", "IsHapticsOn", "IsPrivacyPolicyAccepted", "TutorialOnDemand",
                            "NotificationsDenied", "IsPreviousAdAvailable", "PreviousAdWatchedDay"}) {
        prefs->SetInt(key, 1);
    }
    save->Add(prefs);
    // These two chunks stay empty, so compounds without children are part of the measured data
    // too.
    save->Add(Chunk("miscData"));
    save->Add(Chunk("shopData"));
    return save;
}

using Chunks = std::vector<Bench::Bytes>;

// Every chunk written afresh, as a save does; the bytes are counted once per chunk.
void WriteChunks(benchmark::State& state, const Chunks& chunks) {
    // The chunks are parsed once, ahead of the timed loop, so only the writing is measured. The
    // byte total is taken from the source chunks, not from what the writer returns.
    std::vector<std::shared_ptr<NbtCompound>> roots;
    std::size_t bytes = 0;
    for (const Bench::Bytes& chunk : chunks) {
        roots.push_back(NbtReader::ReadRoot(chunk));
        bytes += chunk.size();
    }
    for (auto _ : state) {
        for (const std::shared_ptr<NbtCompound>& root : roots) {
            // The buffer is created and freed within each pass, so its allocation and release
            // count towards the time.
            std::vector<std::uint8_t> out = NbtWriter::Write(*root);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Total over the whole run: 1000 iterations over 50,000 bytes give 50,000,000, from which the
    // library derives the rate. The counters below describe a single pass.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["saveBytes"] = static_cast<double>(bytes);
    state.counters["chunks"] = static_cast<double>(chunks.size());
}

// Every chunk read and its tags let go again, as a load does.
void ReadChunks(benchmark::State& state, const Chunks& chunks) {
    std::size_t bytes = 0;
    for (const Bench::Bytes& chunk : chunks) {
        bytes += chunk.size();
    }
    for (auto _ : state) {
        for (const Bench::Bytes& chunk : chunks) {
            std::shared_ptr<NbtCompound> root = NbtReader::ReadRoot(chunk);
            benchmark::DoNotOptimize(root.get());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["saveBytes"] = static_cast<double>(bytes);
    state.counters["chunks"] = static_cast<double>(chunks.size());
}

// The late-game save as one NBT file whose root holds the chunks: the figure earlier runs were measured on.
const Chunks& LateGameChunks() {
    // The braces make a list with one element, the whole save, so the chunk counter shows 1 here.
    static const Chunks chunks{NbtWriter::Write(*LateGameSave())};
    return chunks;
}

// The chunks of the file the game writes for a player who has just begun.
const Chunks& NewGameChunks() {
    static const Chunks chunks = [] {
        // Must live until the file has been read back: the result is built before the lambda's
        // locals are destroyed, and from then on the chunks are held in memory.
        Bench::BenchFolder folder;
        Bench::WriteNewGameSave();
        return Bench::SaveFileChunks(Bench::ReadWholeFile(Source::Saves::SaveSystem::SaveFileLocation()));
    }();
    return chunks;
}

const Chunks& FileChunks() {
    // Dereferences the setting without testing it, so this may only be called when the variable is
    // set; the registration below ensures that.
    static const Chunks chunks = Bench::SaveFileChunks(Bench::ReadWholeFile(*Bench::SaveFileFromEnvironment()));
    return chunks;
}

// With SKYVORA_BENCH_SAVE set, that file's chunks are timed instead of the built-in saves.
const bool registered = [] {
    // The benchmarks must be registered before the library's main runs them, which is why this
    // hangs on a constant's initializer. The lambdas fetch their chunks only when run, so a
    // benchmark that is filtered out doesn't build its save.
    if (Bench::SaveFileFromEnvironment()) {
        benchmark::RegisterBenchmark("BM_NbtReadSaveFile",
                                     [](benchmark::State& state) { ReadChunks(state, FileChunks()); });
        benchmark::RegisterBenchmark("BM_NbtWriteSaveFile",
                                     [](benchmark::State& state) { WriteChunks(state, FileChunks()); });
        return true;
    }
    benchmark::RegisterBenchmark("BM_NbtReadLateGameSave",
                                 [](benchmark::State& state) { ReadChunks(state, LateGameChunks()); });
    benchmark::RegisterBenchmark("BM_NbtWriteLateGameSave",
                                 [](benchmark::State& state) { WriteChunks(state, LateGameChunks()); });
    benchmark::RegisterBenchmark("BM_NbtReadNewGameSave",
                                 [](benchmark::State& state) { ReadChunks(state, NewGameChunks()); });
    benchmark::RegisterBenchmark("BM_NbtWriteNewGameSave",
                                 [](benchmark::State& state) { WriteChunks(state, NewGameChunks()); });
    return true;
}();

} // namespace
