/*
 * Checks listing, private reads, deletion and lock files on real files in a folder made for each
 * test. The helper make writes the seven bytes of content with a chosen mode and gives back the
 * path as UTF-16 for the call under test. The lock tests add child processes and threads, because
 * a held lock has to keep out other processes, other lock objects in the same process, and
 * deletes.
 */
#include "win32/files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "support/world.h"
#include "win32/file_lock.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class Files : public testing::Test {
protected:
    std::u16string path(const char* name) const { return (m_folder / name).u16string(); }

    std::u16string make(const char* name, mode_t permissions = 0600) const {
        EXPECT_EQ(replaceNativeFile(m_folder / name, "content", permissions), ERROR_SUCCESS);
        return path(name);
    }

    const fs::path m_folder = makeFolder();
};

TEST_F(Files, AreListedByPatternWithoutRegardToCase) {
    for (const char* name : {"2.ior", "1.IOR", "1.ior.bak"}) make(name);
    std::vector<std::u16string> names;
    EXPECT_EQ(listDirectory(u"C:" + path("") + u"\\", u"*.ior", names), ERROR_SUCCESS);
    // The order counts: 1.IOR comes first although it was made second, and 1.ior.bak does not
    // match.
    EXPECT_THAT(names, ElementsAre(u"1.IOR", u"2.ior"));
    EXPECT_EQ(listDirectory(path(""), u"*", names), ERROR_SUCCESS);
    // The vector still held two names, so 3 shows that a listing replaces its content and does not
    // append.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(listDirectory(path("missing"), u"*", names), ERROR_FILE_NOT_FOUND);
}

TEST_F(Files, TheShortFormIsNativeAndOnlyForWhatExists) {
    make("file");
    EXPECT_EQ(shortPathName(u"C:" + m_folder.u16string() + u"\\file"), path("file"));
    EXPECT_EQ(shortPathName(path("missing")), u"");
}

TEST_F(Files, APrivateReadRefusesWhatOthersCouldHaveWritten) {
    std::string content;
    // The limit of 7 is exactly the length of the content, so it is inclusive. Mode 0644 passes
    // because others may read the file but not write it.
    EXPECT_EQ(readPrivateFile(make("own", 0644), content, 7), ERROR_SUCCESS);
    EXPECT_EQ(content, "content");
    EXPECT_EQ(readPrivateFile(path("own"), content, 6), ERROR_FILE_TOO_LARGE);
    EXPECT_EQ(readPrivateFile(path("missing"), content, 7), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(isOwnFile(path("own")));

    fs::create_symlink("own", m_folder / "link");
    // An ordinary open for reading would block on a pipe without a writer, so a wrong order of
    // checks would hang here.
    ASSERT_EQ(mkfifo((m_folder / "pipe").c_str(), 0600), 0);
    make("given");
    // Only root can give a file away; anyone else finds one of root's.
    const bool givenAway = chown((m_folder / "given").c_str(), geteuid() + 1, -1) == 0;
    for (const std::u16string& file :
         {path("link"), path("pipe"), path(""), givenAway ? path("given") : u"/etc/passwd"}) {
        // The limit is generous so that size cannot be the reason for a refusal.
        EXPECT_EQ(readPrivateFile(file, content, 1 << 20), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(isOwnFile(file));
    }
    EXPECT_EQ(readPrivateFile(make("group", 0620), content, 7), ERROR_ACCESS_DENIED);
    EXPECT_EQ(readPrivateFile(make("world", 0602), content, 7), ERROR_ACCESS_DENIED);
}

TEST_F(Files, ALinkIsNeitherLockedNorFollowedByADelete) {
    make("target");
    fs::create_symlink("target", m_folder / "link");
    EXPECT_EQ(FileLock(path("link")).tryLock(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(deleteFile(path("link")), ERROR_SUCCESS);
    EXPECT_EQ(deleteFile(path("link")), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(fs::exists(m_folder / "target"));
}

TEST_F(Files, AHeldLockKeepsOutOtherProcessesAndDeletesAndLeavesNoFile) {
    {
        FileLock lock(path("a.lck"));
        ASSERT_EQ(lock.tryLock(), ERROR_SUCCESS);
        // The attempt runs in a child process that hands its result over as exit status. _exit
        // skips the exit handlers the child inherited.
        EXPECT_EXIT(_exit(FileLock(path("a.lck")).tryLock()), testing::ExitedWithCode(ERROR_LOCK_VIOLATION), "");
        EXPECT_EQ(FileLock(path("a.lck")).tryLock(), ERROR_LOCK_VIOLATION);
        EXPECT_EQ(deleteFile(path("a.lck")), ERROR_SHARING_VIOLATION);
    }
    EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(Files, ALockEndsWithItsKilledHolder) {
    // The signal leaves no time for cleaning up, so the lock file stays behind. The next tryLock
    // has to succeed all the same: a file that merely exists does not count as a held lock.
    const auto dieHolding = [&] {
        FileLock lock(path("a.lck"));
        if (lock.tryLock() == ERROR_SUCCESS) std::raise(SIGKILL);
    };
    EXPECT_EXIT(dieHolding(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(fs::exists(m_folder / "a.lck"));
    EXPECT_EQ(FileLock(path("a.lck")).tryLock(), ERROR_SUCCESS);
}

TEST_F(Files, ALockHasOneHolderWhileOthersLockAndDeleteItsFile) {
    std::atomic<int> holders = 0;
    const auto contend = [&] {
        for (int round = 0; round < 2000; ++round) {
            // The delete competes with the other threads' locking. If it could remove a file that
            // is just being locked, another thread could create and lock a new one of the same
            // name, and holders would reach 2.
            deleteFile(path("a.lck"));
            FileLock lock(path("a.lck"));
            if (lock.tryLock() != ERROR_SUCCESS) continue;
            EXPECT_EQ(++holders, 1);
            EXPECT_TRUE(fileStatus(path("a.lck")));
            // Lowered while the lock is still held, since the lock ends only with the round;
            // later, the next holder could count 2.
            --holders;
        }
    };
    // The threads are joined when the array is destroyed, which happens before holders goes away.
    const std::jthread threads[] = {std::jthread(contend), std::jthread(contend), std::jthread(contend)};
}

}  // namespace
}  // namespace hxlov::test
