/*
 * Puts a data folder into one kind of trouble per row, runs the real game on it as a separate
 * process, then reads back what the run left. Rows that start from saved progress write it with
 * WriteProgress, which also yields the file's bytes for exact comparison, and ExpectProgress or
 * SaveBytes checks it after the run. The log is the second witness: LogOf reads it whole and
 * LineHolds demands that one single line holds both the file and the reason. Trouble must be in
 * place before RunSkyvora, and the checks come after it returns.
 */
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Source::Saves::SaveSystem;
using Source::Saves::Data::SaveDataV4;
using Source::Tools::CurrencyType;

// The user the game runs as when the test itself is root, because permission bits do not stop root
// from reading.
constexpr uid_t Nobody = 65534;

/// A player's progress, written as the game writes it: stars 42, day 12, cash 9,999.
Bytes WriteProgress() {
    SaveDataV4 view;
    view.SetStars(42);
    view.SetDay(12);
    view.SaveCurrency(CurrencyType::Cash, 9999);
    view.QuestsData()->SetInt("completedQuests", 5);
    Source::Saves::Model::SaveFile file(4);
    view.StoreSaveData(file);
    file.Save();
    // The bytes come from the disk and not from memory, so a later comparison shows whether the
    // game touched the file at all.
    return Engine::FileSystem::ReadAll(SaveSystem::SaveFileLocation());
}

/// Whether the save file holds that progress.
void ExpectProgress() {
    Source::Saves::Model::SaveFile file(4);
    // A failed ASSERT leaves only this helper; the row that called it goes on with its remaining
    // checks.
    ASSERT_TRUE(file.Open());
    SaveDataV4 view(file);
    EXPECT_EQ(view.Stars(), 42);
    EXPECT_EQ(view.Day(), 12);
    EXPECT_EQ(view.GetCurrency(CurrencyType::Cash), 9999);
}

Bytes SaveBytes() {
    return Engine::FileSystem::ReadAll(SaveSystem::SaveFileLocation());
}

std::string LogOf(const std::filesystem::path& folder) {
    // A missing log gives an empty text, so a later LineHolds fails on its own and prints that
    // empty log.
    std::ifstream in(folder / "skyvora.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The files of the data folder whose names start with the save file's name and `suffix`.
std::vector<std::filesystem::path> Beside(const std::filesystem::path& folder, std::string_view suffix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The suffix "." finds whatever has something appended to the save's name, but not the
        // save itself, since "vorn_save.save" has no further dot at its end.
        if (entry.path().filename().string().starts_with("vorn_save.save" + std::string(suffix))) {
            found.push_back(entry.path());
        }
    }
    return found;
}

/// Whether one line of the log holds every text of `parts`.
bool LineHolds(const std::string& log, const std::vector<std::string>& parts) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        bool all = true;
        for (const std::string& part : parts) {
            // The parts may stand in any order within the line, but parts spread over two lines do
            // not count: a reason logged apart from its file must fail.
            all = all && line.find(part) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

/// The id of a process that has ended, so no running process has it.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        // _exit skips the exit handlers and the flush of buffers copied by fork, so the child
        // cannot print the test's pending output a second time.
        _exit(0);
    }
    // Until it is waited for, an ended child stays in the process table and its id still counts as
    // existing.
    waitpid(child, nullptr, 0);
    return child;
}

/// A small memory volume over `folder` while alive, when this machine lets the test mount one.
class SmallVolume {
public:
    explicit SmallVolume(const std::filesystem::path& where) : folder(where) {
        // Mounting needs privileges, so a failure is an expected result kept in `mounted`. The 64k
        // size lets one small filler file use the space up.
        mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0;
    }
    ~SmallVolume() {
        // Without this check a failed mount would lead to unmounting something this object never
        // mounted.
        if (mounted) {
            ::umount(folder.c_str());
        }
    }
    // A copy would unmount the same folder a second time when destroyed.
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;
    bool Mounted() const { return mounted; }

    /// Fills the volume until one page is free: the log can still grow in its last page, but no save fits.
    void Fill() {
        struct statvfs volume {};
        ASSERT_EQ(::statvfs(folder.c_str(), &volume), 0);
        // Free blocks for ordinary users times the block unit gives bytes.
        const std::uintmax_t free = static_cast<std::uintmax_t>(volume.f_bavail) * volume.f_frsize;
        // With 40,960 bytes free the filler takes 36,864 and leaves 4,096. At least one page must
        // be free beforehand, as the subtraction is unsigned. The temporary stream closes at the
        // end of the statement, so the space is taken when Fill returns.
        std::ofstream(folder / "filler", std::ios::binary) << std::string(free - 4096, 'x');
    }

private:
    std::filesystem::path folder;
    bool mounted = false;
};

} // namespace

// Troubles a player's data folder may have, each met by the game on a folder of its own: the progress is never
// lost, and the log names the file and the reason.
TEST(SaveTrouble, TheGameKeepsTheProgressAndNamesTheFileAndTheReason) {
    const bool root = geteuid() == 0;
    struct Row {
        const char* name;
        std::function<void(const std::filesystem::path&)> test;
    };
    const Row rows[] = {
        {"access denied, then access restored",
         [root](const std::filesystem::path& folder) {
             const Bytes before = WriteProgress();
             // The other user must be able to enter the folder and create the log there; only the
             // save file itself is to be out of reach.
             std::filesystem::permissions(folder, std::filesystem::perms::all);
             std::filesystem::permissions(SaveSystem::SaveFileLocation(), std::filesystem::perms::none);
             // Root reads any file; the game then runs as a user the permissions bind.
             const std::optional<uid_t> user = root ? std::optional<uid_t>(Nobody) : std::nullopt;
             ASSERT_EQ(Tests::RunSkyvora(folder, {.asUser = user}), 0);
             // A test that is not root is bound by the permissions too, and could not read the
             // bytes back without this.
             std::filesystem::permissions(SaveSystem::SaveFileLocation(), std::filesystem::perms::owner_all);
             EXPECT_EQ(SaveBytes(), before) << "not written over";
             EXPECT_TRUE(Beside(folder, ".").empty()) << "not moved aside: it may be readable next time";
             const std::string log = LogOf(folder);
             EXPECT_TRUE(LineHolds(log, {SaveSystem::SaveFileLocation().string(), "Permission denied (EACCES)"}))
                 << log;
             EXPECT_TRUE(LineHolds(log, {"is left where it is", "the next start tries it again"})) << log;

             std::filesystem::permissions(SaveSystem::SaveFileLocation(),
                                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                              std::filesystem::perms::others_read | std::filesystem::perms::group_read);
             // The second start is the one promised in the log line above: the same user, now
             // allowed to read, has to find the old progress.
             ASSERT_EQ(Tests::RunSkyvora(folder, {.asUser = user}), 0);
             ExpectProgress();
         }},
        {"a chunk damaged",
         [](const std::filesystem::path& folder) {
             Bytes damaged = WriteProgress();
             Source::Saves::Model::SaveFile file(4);
             ASSERT_TRUE(file.Open());
             // The header's length is read low byte first: bytes 0x20 and 0x01 give 0x120, or 288.
             // The chunk offsets of the index are counted from there, which is why it is added
             // below.
             const std::size_t header = damaged[4] | damaged[5] << 8;
             for (const auto& pointer : file.FileIndex()) {
                 if (pointer.DataId() == "questsData") {
                     // One byte is enough to spoil this chunk, while stars, day and cash, which
                     // ExpectProgress reads, are not what is damaged.
                     damaged[header + static_cast<std::size_t>(pointer.StartOffset())] = 0x63; // its root tag
                 }
             }
             // The index has been read by now; the handle is let go before the file underneath is
             // replaced.
             file.CloseFileStream();
             Engine::FileSystem::WriteAllAtomic(SaveSystem::SaveFileLocation(), damaged);
             ASSERT_EQ(Tests::RunSkyvora(folder), 0);
             ExpectProgress();
             const auto copies = Beside(folder, ".damaged-");
             // An ASSERT, because the next lines read the first copy.
             ASSERT_EQ(copies.size(), 1u);
             EXPECT_EQ(Engine::FileSystem::ReadAll(copies[0]), damaged) << "kept byte for byte";
             const std::string log = LogOf(folder);
             EXPECT_TRUE(
                 LineHolds(log, {SaveSystem::SaveFileLocation().string(), "has damaged parts", copies[0].string()}))
                 << log;
             EXPECT_TRUE(LineHolds(log, {"data id: questsData"})) << log;
         }},
        {"a folder where the save belongs",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directory(SaveSystem::SaveFileLocation());
             // A file inside makes the folder somebody's property: the row fails if the game
             // clears the folder away to make room for its save.
             std::ofstream(SaveSystem::SaveFileLocation() / "notes.txt") << "mine";
             ASSERT_EQ(Tests::RunSkyvora(folder), 0);
             EXPECT_TRUE(std::filesystem::exists(SaveSystem::SaveFileLocation() / "notes.txt"));
             const std::string log = LogOf(folder);
             EXPECT_TRUE(LineHolds(log, {"The game could not be saved to " + SaveSystem::SaveFileLocation().string()}))
                 << log;
             EXPECT_TRUE(LineHolds(log, {SaveSystem::SaveFileLocation().string(), "Is a directory (EISDIR)"})) << log;
         }},
        {"a full disk",
         [](const std::filesystem::path& folder) {
             // The mount covers the row's folder, so everything written from here on lands in the
             // small volume. It is unmounted when the row returns, before the temporary folder
             // itself is destroyed.
             SmallVolume volume(folder);
             if (!volume.Mounted()) {
                 // The skip returns from this row alone, and the loop still runs the rows after
                 // it.
                 GTEST_SKIP() << "no memory volume can be mounted here; the free-space override covers a full disk "
                                 "in the save system's tests";
             }
             const Bytes before = WriteProgress();
             // The log gets its page while there is still room; created after Fill, it would
             // compete for the last free page.
             std::ofstream(folder / "skyvora.log") << "\n";
             volume.Fill();
             ASSERT_EQ(Tests::RunSkyvora(folder), 0);
             EXPECT_EQ(SaveBytes(), before);
             const std::string log = LogOf(folder);
             EXPECT_TRUE(LineHolds(log, {"The game could not be saved to " + SaveSystem::SaveFileLocation().string(),
                                         "Disk full. Required"}))
                 << log;
         }},
        {"temporary files of killed writes",
         [](const std::filesystem::path& folder) {
             WriteProgress();
             // The process id in a temporary file's name tells whose write it was. One id belongs
             // to an ended process, the other to this test, which runs throughout.
             const std::string ended = std::to_string(EndedProcess());
             const std::string running = std::to_string(getpid());
             const std::vector<std::string> stale = {"vorn_save.save." + ended + "-1.tmp",
                                                     "settings.json." + ended + "-4.tmp"};
             const std::string live = "vorn_save.save." + running + "-1.tmp";
             for (const std::string& name : stale) {
                 std::ofstream(folder / name) << "half a save";
             }
             std::ofstream(folder / live) << "a write in flight";
             ASSERT_EQ(Tests::RunSkyvora(folder), 0);
             for (const std::string& name : stale) {
                 EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
             }
             EXPECT_TRUE(std::filesystem::exists(folder / live)) << "its writer still runs";
             ExpectProgress();
             const std::string log = LogOf(folder);
             // Two names were left stale, one for each target file, so each gets its own line with
             // a count of 1; the live file must not raise the save's count to 2.
             for (const char* file : {"vorn_save.save", "settings.json"}) {
                 EXPECT_TRUE(LineHolds(log, {"Removed 1 temporary files that unfinished writes of " +
                                             (folder / file).string() + " left behind"}))
                     << log;
             }
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new folder, so no file or log line of an earlier row can satisfy a later
        // check.
        Tests::TempDataFolder data;
        row.test(data.Path());
    }
}
