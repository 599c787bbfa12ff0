/*
 * Runs whole-file reads, atomic writes, moves, free space queries and the removal of leftover
 * temporaries against real files in a temporary folder. Failures that a disk does not produce on
 * demand are injected through static hooks of FileSystem, and the tests that set one also declare
 * a FileSystemHooksReset, since the hooks are shared by the whole process. A result is judged by
 * the bytes read back, by the sorted listing of the folder, in which a leftover temporary would
 * show up, and by the captured log.
 */
#include "Engine/Device/FileSystem.h"

#include "tests/Support/FileSystemHooksReset.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Engine::AtomicWriteFault;
using Engine::AtomicWriteStep;
using Engine::FileError;
using Engine::FileErrorKind;
using Engine::FileSystem;
using Engine::LogLevel;

namespace {

// The bytes are the characters without a terminating zero, so "short" becomes five bytes. The
// iterators cannot convert to a byte, so the braces select the range constructor and not a
// two-element list.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Goes round FileSystem, so preparing a file neither triggers an injected fault nor adds to the
// recorded calls. The unnamed stream closes at the end of the statement, which puts the bytes in
// the file before the next line runs.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Reads through FileSystem itself, so a fault hook that is still set would act here too; clear it
// first. A missing file throws FileError and thereby fails the test.
std::string ReadText(const std::filesystem::path& path) {
    auto bytes = FileSystem::ReadAll(path);
    return {bytes.begin(), bytes.end()};
}

// A directory iterator gives no particular order, so the names are sorted and the lists they are
// compared with must be in sorted order as well. Subfolders appear by name but are not entered.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileSystem, AtomicWriteReplacesOrCreatesTheWholeFile) {
    Tests::TempDir dir;
    FileSystem::WriteAllAtomic(dir / "save", Bytes("a longer first content"));
    EXPECT_EQ(ReadText(dir / "save"), "a longer first content");
    // The second content is shorter on purpose: writing over the old bytes without cutting the
    // file would leave "shortger first content".
    FileSystem::WriteAllAtomic(dir / "save", Bytes("short"));
    EXPECT_EQ(ReadText(dir / "save"), "short");
    FileSystem::WriteAllAtomic(dir / "save", {});
    // Length is an optional, so 0 says that an empty file exists; a missing file would give
    // nullopt.
    EXPECT_EQ(FileSystem::Length(dir / "save"), 0u);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"save"});
}

TEST(FileSystem, AWriteUnlessSameLeavesAFileThatHoldsTheBytesAndWritesAnyOther) {
    struct Case {
        const char* name;
        std::optional<std::string> before; ///< none: no file
        int readFault;                     ///< an errno for the read back, or 0
        // The expected return value, which also decides whether a flush to disk must have
        // happened.
        bool written;
    };
    // "old bytes" and "new bytes" are both nine bytes long, so comparing lengths cannot tell them
    // apart. "new" is a prefix of the new content, so a comparison that stops at the shorter end
    // would wrongly find them equal.
    const Case cases[] = {
        {"no file", std::nullopt, 0, true},
        {"the same bytes", "new bytes", 0, false},
        {"other bytes of the same length", "old bytes", 0, true},
        {"a shorter file", "new", 0, true},
        {"the same bytes, unreadable", "new bytes", EIO, true},
    };
    Tests::FileSystemHooksReset reset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::TempDir dir;
        Tests::LogCapture log;
        if (c.before) {
            WriteText(dir / "vorn_save.save", *c.before);
        }
        std::vector<Engine::FileCall> calls;
        // The hook sees each reported call and answers with an errno to fail it or 0 to let it go
        // on. Only Open is made to fail, and the unreadable case still expects a finished write,
        // so that fault must strike the read back and not the making of the temporary.
        FileSystem::SetFaultHook(
            [&](Engine::FileCall call, const std::filesystem::path&, const std::filesystem::path&) {
                calls.push_back(call);
                return call == Engine::FileCall::Open ? c.readFault : 0;
            });
        EXPECT_EQ(FileSystem::WriteAllAtomicUnlessSame(dir / "vorn_save.save", Bytes("new bytes")), c.written);
        // Cleared before the content is read back, as that read would fail too, and before the
        // iteration ends, as the hook refers to this iteration's locals.
        FileSystem::SetFaultHook({});
        EXPECT_EQ(ReadText(dir / "vorn_save.save"), "new bytes");
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"vorn_save.save"});
        // A real write flushes exactly once. No flush at all proves that the file with equal bytes
        // was left alone and not merely rewritten with the same content.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), Engine::FileCall::Sync), c.written ? 1 : 0);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "writing it whole"), c.readFault != 0);
    }
}

TEST(FileSystem, AtomicWriteFailingAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        AtomicWriteStep step;
        int errorNumber;
        FileErrorKind kind;
        std::string_view stepText;
    };
    // Several errnos share one kind: ENOSPC and EDQUOT both count as a full disk, EACCES and EROFS
    // both as denied access. The original number must still be readable from the error.
    const Case cases[] = {
        {AtomicWriteStep::CreateTemporary, EACCES, FileErrorKind::AccessDenied, "create a temporary file"},
        {AtomicWriteStep::Write, ENOSPC, FileErrorKind::DiskFull, "write the temporary file"},
        {AtomicWriteStep::Write, EDQUOT, FileErrorKind::DiskFull, "write the temporary file"},
        {AtomicWriteStep::Sync, EIO, FileErrorKind::Other, "flush the temporary file"},
        {AtomicWriteStep::Rename, EROFS, FileErrorKind::AccessDenied, "replace"},
    };
    Tests::FileSystemHooksReset reset;
    for (const auto& c : cases) {
        // Both starting points matter: with an old file its bytes must survive, without one the
        // folder must end up empty.
        for (bool oldFileExists : {true, false}) {
            SCOPED_TRACE(std::string(c.stepText) + (oldFileExists ? ", over an old file" : ", no old file"));
            Tests::TempDir dir;
            if (oldFileExists) {
                WriteText(dir / "vorn_save.save", "old bytes");
            }
            FileSystem::SetAtomicWriteFaultForTests(AtomicWriteFault{c.step, c.errorNumber});
            try {
                FileSystem::WriteAllAtomic(dir / "vorn_save.save", Bytes("new bytes"));
                // Reached when the write did not throw. ADD_FAILURE records the failure without
                // leaving the function, so the checks on the folder below still run.
                ADD_FAILURE() << "no FileError";
            } catch (const FileError& error) {
                EXPECT_EQ(error.Kind(), c.kind);
                EXPECT_EQ(error.ErrorNumber(), c.errorNumber);
                EXPECT_NE(std::string(error.what()).find(c.stepText), std::string::npos) << error.what();
                EXPECT_NE(std::string(error.what()).find("vorn_save.save"), std::string::npos) << error.what();
            }
            FileSystem::SetAtomicWriteFaultForTests(std::nullopt);
            if (oldFileExists) {
                EXPECT_EQ(ReadText(dir / "vorn_save.save"), "old bytes");
                EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"vorn_save.save"});
            } else {
                EXPECT_TRUE(Names(dir.Path()).empty());
            }
        }
    }
}

TEST(FileSystem, AtomicWriteWithAFailingFolderFlushWarnsAndKeepsTheNewContent) {
    Tests::TempDir dir;
    Tests::LogCapture log;
    Tests::FileSystemHooksReset reset;
    WriteText(dir / "save", "old");
    // The folder is flushed after the rename, when the new content is already in place. Throwing
    // then would report a failed save although the file has changed, so a warning is expected
    // instead.
    FileSystem::SetAtomicWriteFaultForTests(AtomicWriteFault{AtomicWriteStep::SyncFolder, EIO});
    FileSystem::WriteAllAtomic(dir / "save", Bytes("new"));
    EXPECT_EQ(ReadText(dir / "save"), "new");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"save"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "flush the folder of"));
}

TEST(FileSystem, AtomicWriteReportsRealFailuresAndCleansUp) {
    Tests::TempDir dir;
    try {
        // The parent folder does not exist and is not created by the write.
        FileSystem::WriteAllAtomic(dir / "missing" / "save", Bytes("x"));
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Kind(), FileErrorKind::NotFound);
    }
    std::filesystem::create_directory(dir / "folder");
    // A file cannot replace a folder. The listing afterwards shows that the folder stayed and that
    // no temporary remains beside it.
    EXPECT_THROW(FileSystem::WriteAllAtomic(dir / "folder", Bytes("x")), FileError);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"folder"});
}

TEST(FileSystem, ReadAllReportsMissingFoldersAndOversizedFiles) {
    Tests::TempDir dir;
    WriteText(dir / "five", "12345");
    // The limit is inclusive: five bytes pass with a limit of 5, while the same file with a limit
    // of 4 is refused as EFBIG below.
    EXPECT_EQ(FileSystem::ReadAll(dir / "five", 5).size(), 5u);
    struct Case {
        std::filesystem::path path;
        std::size_t maxBytes;
        FileErrorKind kind;
        int errorNumber;
    };
    const Case cases[] = {
        {dir / "absent", 100, FileErrorKind::NotFound, ENOENT},
        {dir.Path(), 100, FileErrorKind::Other, EISDIR},
        {dir / "five", 4, FileErrorKind::Other, EFBIG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            FileSystem::ReadAll(c.path, c.maxBytes);
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Kind(), c.kind);
            EXPECT_EQ(error.ErrorNumber(), c.errorNumber);
            EXPECT_EQ(error.File(), c.path);
            // The glibc function strerrorname_np gives the symbolic name, so for a missing file
            // the message must contain "(ENOENT)".
            EXPECT_NE(std::string(error.what()).find(fmt::format("({})", strerrorname_np(c.errorNumber))),
                      std::string::npos)
                << "the message names the system's error: " << error.what();
        }
    }
}

TEST(FileSystem, ExistsLengthAndDeleteConcernFilesNotFolders) {
    Tests::TempDir dir;
    WriteText(dir / "file", "abc");
    EXPECT_TRUE(FileSystem::Exists(dir / "file"));
    EXPECT_EQ(FileSystem::Length(dir / "file"), 3u);
    // A folder is treated as no file: it does not exist, has no length rather than a length of 0,
    // and is not deleted.
    EXPECT_FALSE(FileSystem::Exists(dir.Path()));
    EXPECT_EQ(FileSystem::Length(dir.Path()), std::nullopt);
    EXPECT_FALSE(FileSystem::Delete(dir.Path()));
    EXPECT_TRUE(FileSystem::Delete(dir / "file"));
    // Deleting a file that is already gone returns false and does not throw.
    EXPECT_FALSE(FileSystem::Delete(dir / "file"));
    EXPECT_FALSE(FileSystem::Exists(dir / "file"));
    EXPECT_EQ(FileSystem::Length(dir / "file"), std::nullopt);
}

TEST(FileSystem, MoveAndCopyNeverReplaceAnExistingTarget) {
    Tests::TempDir dir;
    WriteText(dir / "legacy", "legacy");
    WriteText(dir / "taken", "taken");
    // A plain POSIX rename would silently replace the target, so the refusal has to come from Move
    // itself. Both files are read afterwards to show that neither side changed.
    EXPECT_FALSE(FileSystem::Move(dir / "legacy", dir / "taken"));
    EXPECT_FALSE(FileSystem::Copy(dir / "legacy", dir / "taken"));
    EXPECT_EQ(ReadText(dir / "legacy"), "legacy");
    EXPECT_EQ(ReadText(dir / "taken"), "taken");

    EXPECT_TRUE(FileSystem::Copy(dir / "legacy", dir / "copy"));
    EXPECT_EQ(ReadText(dir / "copy"), "legacy");
    EXPECT_TRUE(FileSystem::Move(dir / "legacy", dir / "legacy.backup"));
    EXPECT_FALSE(FileSystem::Exists(dir / "legacy"));
    EXPECT_EQ(ReadText(dir / "legacy.backup"), "legacy");

    // A missing source also gives false, and the final listing proves that no empty "elsewhere"
    // was created on the way.
    EXPECT_FALSE(FileSystem::Move(dir / "absent", dir / "elsewhere"));
    EXPECT_FALSE(FileSystem::Copy(dir / "absent", dir / "elsewhere"));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"copy", "legacy.backup", "taken"}));
}

TEST(FileSystem, FreeSpaceIsThatOfTheVolumeHoldingThePath) {
    Tests::TempDir dir;
    Tests::FileSystemHooksReset reset;
    std::uintmax_t folder = FileSystem::FreeSpaceBytes(dir.Path());
    // Neither folder "a" nor "b" exists, so the answer has to come from a part of the path that
    // does.
    std::uintmax_t notYetThere = FileSystem::FreeSpaceBytes(dir / "a" / "b" / "save");
    // The sizes are unsigned, so the comparison below subtracts the smaller from the larger; the
    // other way round would wrap to a huge number. The tolerance is 64 << 20, that is 67,108,864
    // bytes.
    EXPECT_GT(folder, 0u);
    // Other programs may write meanwhile; the same volume answers within a few megabytes.
    EXPECT_LT(folder > notYetThere ? folder - notYetThere : notYetThere - folder, std::uintmax_t{64} << 20);

    FileSystem::SetFreeSpaceOverrideForTests(5'999'999);
    EXPECT_EQ(FileSystem::FreeSpaceBytes(dir.Path()), 5'999'999u);
    // Megabytes are rounded down: 5,999,999 bytes are 5, not 6.
    EXPECT_EQ(FileSystem::FreeSpaceMegabytes(dir.Path()), 5u);
    FileSystem::SetFreeSpaceOverrideForTests(std::nullopt);
    EXPECT_NE(FileSystem::FreeSpaceBytes(dir.Path()), 5'999'999u);
}

TEST(FileSystem, StaleTemporariesOfDeadWritersGoAndOthersStay) {
    Tests::TempDir dir;
    // A process that has ended: its id names no running process until it is reused.
    pid_t dead = fork();
    // The child leaves through _exit so that it runs none of the exit handlers and flushes none of
    // the buffers it copied from the test process.
    if (dead == 0) {
        _exit(0);
    }
    // Until it is waited for, an ended child stays in the process table and its id still looks
    // alive.
    waitpid(dead, nullptr, 0);
    const std::string live = std::to_string(getpid());
    const std::string gone = std::to_string(dead);
    // A temporary is named after its target, then the writer's process id, a dash, a number and
    // ".tmp". The number may have more than one digit.
    const std::vector<std::string> stale = {"vorn_save.save." + gone + "-1.tmp", "vorn_save.save." + gone + "-27.tmp"};
    // Each name misses by one point: a writer still running, the save itself, another target, no
    // number after the id, a letter before the id, and an ending after ".tmp".
    const std::vector<std::string> kept = {
        "vorn_save.save." + live + "-1.tmp",  "vorn_save.save",
        "settings.json." + gone + "-1.tmp",   "vorn_save.save." + gone + ".tmp",
        "vorn_save.save.x" + gone + "-1.tmp", "vorn_save.save." + gone + "-1.tmp.backup"};
    for (const auto& names : {stale, kept}) {
        for (const auto& name : names) {
            WriteText(dir / name, "x");
        }
    }
    Tests::LogCapture log;
    EXPECT_EQ(FileSystem::RemoveStaleTemporaries(dir / "vorn_save.save"), stale.size());
    for (const auto& name : stale) {
        EXPECT_FALSE(FileSystem::Exists(dir / name)) << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(FileSystem::Exists(dir / name)) << name;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Removed 2 temporary files"));
    // A folder that does not exist holds nothing to remove, which is no error.
    EXPECT_EQ(FileSystem::RemoveStaleTemporaries(dir / "absent" / "vorn_save.save"), 0u);
}

// A FIFO or a device read with a blocking open would hold the game's start for ever; only regular files are read.
TEST(FileSystem, ReadAllRefusesAnythingButARegularFileWithoutWaiting) {
    Tests::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Reading /dev/null would succeed with zero bytes, so without a check of the file type it
    // would pass for an empty file.
    const struct {
        std::filesystem::path path;
        std::string_view type;
    } cases[] = {{dir / "fifo", "a FIFO"}, {"/dev/null", "a character device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            FileSystem::ReadAll(c.path);
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& error) {
            // These have a kind of their own, whereas a folder is reported as Other with EISDIR.
            EXPECT_EQ(error.Kind(), FileErrorKind::NotAFile);
            EXPECT_EQ(std::string(error.what()),
                      fmt::format("cannot read \"{}\": it is {}, not a regular file", c.path.string(), c.type));
        }
    }
}

// A save kept elsewhere through a link stays there: the write replaces the link's target, never the link.
TEST(FileSystem, AtomicWriteThroughASymbolicLinkReplacesItsTarget) {
    Tests::TempDir dir;
    Tests::LogCapture log;
    std::filesystem::create_directory(dir / "cloud");
    WriteText(dir / "cloud" / "save", "old");
    // A relative target counts from the folder of the link, not from the working directory. With
    // "chained" pointing here, the write has to follow two links to reach cloud/save.
    std::filesystem::create_symlink("cloud/save", dir / "relative");
    std::filesystem::create_symlink(dir / "relative", dir / "chained");
    FileSystem::WriteAllAtomic(dir / "chained", Bytes("new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "chained"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "relative"));
    EXPECT_EQ(ReadText(dir / "cloud" / "save"), "new");
    EXPECT_EQ(Names(dir / "cloud"), std::vector<std::string>{"save"});
    // The log names the link that was asked for and the final file, not the link in between.
    EXPECT_TRUE(log.Contains(LogLevel::Information, (dir / "chained").string() + " is a link: written to " +
                                                        (dir / "cloud" / "save").string()));
    // A link to nothing yet: the file is made where it points.
    std::filesystem::create_symlink("cloud/later", dir / "dangling");
    FileSystem::WriteAllAtomic(dir / "dangling", Bytes("first"));
    EXPECT_EQ(ReadText(dir / "cloud" / "later"), "first");
}

TEST(FileSystem, AFolderThatCannotBeSearchedForStaleTemporariesIsNamed) {
    // Permission bits do not stop root, so the folder would be listed and no warning would come.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root lists any folder";
    }
    Tests::TempDir dir;
    std::filesystem::create_directory(dir / "locked");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
    Tests::LogCapture log;
    EXPECT_EQ(FileSystem::RemoveStaleTemporaries(dir / "locked" / "vorn_save.save"), 0u);
    // Access is restored before the log is checked, because a recursive delete of the temporary
    // folder has to be able to open this one.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, (dir / "locked").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Permission denied"));
}
