// Every device call the save path makes, failed in turn, and a power loss at each of them: the player's progress
// is never lost. The path: a scene's save of a changed game, then the next scene's load.

#include "Engine/Core/Object.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Factories/SaveDataFactory.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "tests/Support/FileSystemHooksReset.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/StackTracesOff.h"
#include "tests/Support/TempDataFolder.h"
#include "tests/Support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Engine::FileCall;
using Engine::FileSystem;
using Source::Saves::SaveSystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t OldDay = 3;
constexpr std::int32_t NewDay = 9;

std::shared_ptr<SaveSystem> Configured() {
    auto system = Engine::Object::Create<SaveSystem>();
    system->saveDataFactories = {{4, std::make_shared<Source::Saves::Factories::SaveDataV4Factory>()}};
    return system;
}

/// The day of the save on disk; none when it does not open whole.
std::optional<std::int32_t> DayOnDisk() {
    try {
        Source::Saves::Model::SaveFile file(4);
        if (!file.Open()) {
            return std::nullopt;
        }
        Source::Saves::Data::SaveDataV4 view(file);
        if (file.HasDamagedChunks()) {
            return std::nullopt;
        }
        return view.Day();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

/// The data folder as the game left it before the path: a save of the old day, read back by the running
/// scene, and the temporary of a write killed in an earlier run.
std::shared_ptr<SaveSystem> SetUp(const Tests::TempDataFolder& data) {
    auto first = Configured();
    first->LoadFile();
    first->SaveData()->SetDay(OldDay);
    first->SaveFile();
    auto scene = Configured();
    scene->LoadFile();
    std::ofstream(data / fmt::format("vorn_save.save.{}-1.tmp", EndedProcess())) << "half a save";
    return scene;
}

/// The path under test; true when nothing escaped it. `next` is the next scene's save system.
bool RunPath(const std::shared_ptr<SaveSystem>& scene, std::shared_ptr<SaveSystem>& next) {
    try {
        scene->SaveData()->SetDay(NewDay);
        scene->SaveFile();
        next = Engine::Object::Create<SaveSystem>(*scene);
        next->LoadFile();
        return true;
    } catch (const std::exception& error) {
        ADD_FAILURE() << "escaped: " << error.what();
        return false;
    }
}

struct Call {
    FileCall kind;
    std::filesystem::path path;
};

/// The calls the path makes when nothing fails.
std::vector<Call> CallsOfThePath() {
    Tests::TempDataFolder data;
    Tests::FileSystemHooksReset reset;
    auto scene = SetUp(data);
    std::vector<Call> calls;
    FileSystem::SetFaultHook([&](FileCall kind, const std::filesystem::path& path, const std::filesystem::path&) {
        calls.push_back({kind, path});
        return 0;
    });
    std::shared_ptr<SaveSystem> next;
    RunPath(scene, next);
    return calls;
}

/// One row of a sweep's table: the runs whose faulted call was of one kind.
struct Row {
    int runs = 0;
    int ran = 0;       ///< nothing escaped
    int oldIntact = 0; ///< the file on disk is the old save
    int newWhole = 0;  ///< the file on disk is the new save
    int logged = 0;    ///< a warning or error names the save's path and the errno's text
    int keptGame = 0;  ///< the next scene has the new day, and the next save writes it once the fault passes
};

/// Rows by the kind of the call faulted.
using Table = std::map<std::string, Row>;

void Print(std::string_view title, const Table& table) {
    std::string text = fmt::format("{}\n{:<13} {:>4} {:>4} {:>10} {:>9} {:>7} {:>9}\n", title, "call", "runs", "ran",
                                   "old intact", "new whole", "logged", "game kept");
    for (const auto& [kind, row] : table) {
        text += fmt::format("{:<13} {:>4} {:>4} {:>10} {:>9} {:>7} {:>9}\n", kind, row.runs, row.ran, row.oldIntact,
                            row.newWhole, row.logged, row.keptGame);
    }
    std::fputs(text.c_str(), stdout);
}

bool LoggedWithPathAndCause(const Tests::LogCapture& log, int errorNumber) {
    const std::string path = SaveSystem::SaveFileLocation().string();
    const std::string cause = fmt::format("{} ({})", std::strerror(errorNumber), strerrorname_np(errorNumber));
    for (const auto& record : log.Records()) {
        if (record.level != Engine::LogLevel::Information && record.message.find(path) != std::string::npos &&
            record.message.find(cause) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// Fails call N of the path with `errorNumber`, for every N.
Table SweepErrors(const std::vector<Call>& calls, int errorNumber) {
    Table table;
    for (std::size_t n = 0; n < calls.size(); ++n) {
        SCOPED_TRACE(fmt::format("call {} ({}) fails with {}", n + 1, Engine::ToString(calls[n].kind),
                                 strerrorname_np(errorNumber)));
        Tests::TempDataFolder data;
        Tests::FileSystemHooksReset reset;
        auto scene = SetUp(data);
        Tests::LogCapture log;
        std::size_t made = 0;
        FileSystem::SetFaultHook([&](FileCall, const std::filesystem::path&, const std::filesystem::path&) {
            return made++ == n ? errorNumber : 0;
        });
        std::shared_ptr<SaveSystem> next;
        Row& row = table[std::string(Engine::ToString(calls[n].kind))];
        ++row.runs;
        const bool ran = RunPath(scene, next);
        FileSystem::SetFaultHook({});
        row.ran += ran ? 1 : 0;
        const auto day = DayOnDisk();
        row.oldIntact += day == OldDay ? 1 : 0;
        row.newWhole += day == NewDay ? 1 : 0;
        const bool logged = LoggedWithPathAndCause(log, errorNumber);
        log.Count(Engine::LogLevel::Error); // the faults' errors are expected
        row.logged += logged ? 1 : 0;
        bool kept = false;
        if (ran && next && next->SaveData() && next->SaveData()->Day() == NewDay) {
            next->SaveFile();
            kept = DayOnDisk() == NewDay;
        }
        row.keptGame += kept ? 1 : 0;
        EXPECT_TRUE(day == OldDay || day == NewDay) << "the file on disk is neither save, whole";
        EXPECT_TRUE(logged) << "no warning or error names " << SaveSystem::SaveFileLocation() << " and the cause";
        EXPECT_TRUE(kept) << "the game in memory was lost";
    }
    return table;
}

/// The file's bytes, read past the file system (and so past its fault layer).
Bytes BytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// What a device keeps after a power loss: a file's content once flushed, a folder's names once the folder is
/// flushed. Fed each call before it runs.
class PowerLossModel {
public:
    explicit PowerLossModel(const std::filesystem::path& folder) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            contents.push_back(BytesOf(entry.path()));
            names[entry.path()] = contents.size() - 1;
        }
        durableNames = names;
    }

    /// `skipped`: the call reports success but does nothing.
    void Before(FileCall kind, const std::filesystem::path& path, const std::filesystem::path& to, bool skipped) {
        if (skipped) {
            return;
        }
        switch (kind) {
        case FileCall::Create:
            contents.emplace_back(); // nothing of it is kept until it is flushed
            names[path] = contents.size() - 1;
            break;
        case FileCall::Sync:
            // The writes before the flush are made; the flush keeps them.
            if (auto found = names.find(path); found != names.end()) {
                contents[found->second] = BytesOf(path);
            }
            break;
        case FileCall::Rename:
            if (auto found = names.find(path); found != names.end()) {
                names[to] = found->second;
                names.erase(path);
            }
            break;
        case FileCall::Unlink:
            names.erase(path);
            break;
        case FileCall::SyncFolder:
            durableNames = names;
            break;
        default:
            break;
        }
    }

    /// Writes what the device kept into `folder`.
    void Restore(const std::filesystem::path& folder) const {
        for (const auto& [path, file] : durableNames) {
            std::ofstream out(folder / path.filename(), std::ios::binary);
            out.write(reinterpret_cast<const char*>(contents[file].data()),
                      static_cast<std::streamsize>(contents[file].size()));
        }
    }

private:
    std::vector<Bytes> contents;
    std::map<std::filesystem::path, std::size_t> names;
    std::map<std::filesystem::path, std::size_t> durableNames;
};

/// The power goes at call N of the path (N past the last: after the path), for every N; the disk the device kept
/// is then opened. With `skipFlushes`, the device drops every file flush: the negative control. Returns the table
/// (the power-loss rows leave "logged" and "game kept" at 0: the process is gone) and whether every N kept a whole
/// save.
std::pair<Table, bool> SweepPowerLoss(const std::vector<Call>& calls, bool skipFlushes) {
    Table table;
    bool allWhole = true;
    for (std::size_t n = 0; n <= calls.size(); ++n) {
        Tests::TempDataFolder data;
        Tests::FileSystemHooksReset reset;
        auto scene = SetUp(data);
        PowerLossModel model(data.Path());
        std::size_t made = 0;
        FileSystem::SetFaultHook(
            [&](FileCall kind, const std::filesystem::path& path, const std::filesystem::path& to) {
                if (made++ >= n) {
                    return EIO; // the process stopped at call N: nothing more reaches the device
                }
                const bool skip = skipFlushes && kind == FileCall::Sync;
                model.Before(kind, path, to, skip);
                return skip ? Engine::SkipCall : 0;
            });
        std::shared_ptr<SaveSystem> next;
        {
            Tests::LogCapture quiet;
            RunPath(scene, next);
            quiet.Count(Engine::LogLevel::Error); // what the calls after the stop report is expected
        }
        FileSystem::SetFaultHook({});
        Tests::TempDir afterPowerLoss;
        model.Restore(afterPowerLoss.Path());
        Engine::DataFolder::Set(afterPowerLoss.Path());
        const auto day = DayOnDisk();
        Engine::DataFolder::Set(data.Path());
        Row& row = table[n < calls.size() ? std::string(Engine::ToString(calls[n].kind)) : "(none: done)"];
        ++row.runs;
        ++row.ran;
        row.oldIntact += day == OldDay ? 1 : 0;
        row.newWhole += day == NewDay ? 1 : 0;
        allWhole = allWhole && (day == OldDay || day == NewDay);
        if (n == calls.size() && day != NewDay) {
            allWhole = false; // the finished path must have reached the device
        }
    }
    return {table, allWhole};
}

} // namespace

TEST(SaveFaultSweep, EveryCallFailingWithEioOrEnospcKeepsASaveWholeAndTheGameInMemory) {
    Tests::StackTracesOff quick;
    const std::vector<Call> calls = CallsOfThePath();
    std::map<FileCall, int> kinds;
    for (const Call& call : calls) {
        ++kinds[call.kind];
    }
    for (FileCall kind : {FileCall::Open, FileCall::Create, FileCall::Read, FileCall::Write, FileCall::Sync,
                          FileCall::Close, FileCall::Rename, FileCall::SyncFolder, FileCall::Unlink}) {
        EXPECT_GT(kinds[kind], 0) << "the path makes no " << Engine::ToString(kind) << " call to sweep";
    }
    for (int errorNumber : {EIO, ENOSPC}) {
        Print(fmt::format("{} at call N of {}", strerrorname_np(errorNumber), calls.size()),
              SweepErrors(calls, errorNumber));
    }
}

TEST(SaveFaultSweep, APowerLossAtEveryCallLeavesTheOldSaveOrTheNewOneWhole) {
    Tests::StackTracesOff quick;
    const std::vector<Call> calls = CallsOfThePath();
    const auto [table, allWhole] = SweepPowerLoss(calls, false);
    Print(fmt::format("power loss at call N of {}", calls.size()), table);
    EXPECT_TRUE(allWhole);
}

// The model and the sweep catch a write that does not flush before its rename: the sweep must fail then.
TEST(SaveFaultSweep, ADeviceThatDropsFlushesFailsThePowerLossSweep) {
    Tests::StackTracesOff quick;
    const std::vector<Call> calls = CallsOfThePath();
    const auto [table, allWhole] = SweepPowerLoss(calls, true);
    Print("negative control, flushes dropped: power loss at call N", table);
    EXPECT_FALSE(allWhole) << "the sweep did not notice the dropped flushes";
}
