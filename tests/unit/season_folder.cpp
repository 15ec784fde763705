// The season folder's lock and the clean-up of interrupted saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "season/file_image.h"
#include "season/folder_lock.h"
#include "support/paths.h"

namespace q {
namespace {

namespace fs = std::filesystem;

TEST(SeasonFolderLock, OneHolderAtATimeAndTheFileStays) {
  test::TempFolder folder;
  FolderLockResult first = AcquireFolderLock(folder.path());
  ASSERT_EQ(first.outcome, FolderLockOutcome::Held) << first.error;
  EXPECT_TRUE(first.lock.Held());
  struct stat st {};
  ASSERT_EQ(::stat(folder.File(kFolderLockName).c_str(), &st), 0);
  // Only bits outside 0644 count as wrong, since the umask may take some away: 0600 passes, while
  // 0664 leaves 0020 and does not. An exact comparison would depend on who runs the test.
  EXPECT_EQ(st.st_mode & 0777 & ~0644u, 0u);  // 0644 less the umask

  // A second open of the file is a second holder, even in this process.
  FolderLockResult second = AcquireFolderLock(folder.path());
  EXPECT_EQ(second.outcome, FolderLockOutcome::Busy);
  EXPECT_FALSE(second.lock.Held());
  EXPECT_NE(second.error.find("already open"), std::string::npos);

  // Moved, the lock is still held; released, the next one gets it, and the
  // file left behind does not stand in its way.
  FolderLock moved = std::move(first.lock);
  // The moved-from result is read on purpose: two objects that both claimed the lock could release
  // it twice.
  EXPECT_FALSE(first.lock.Held());
  EXPECT_EQ(AcquireFolderLock(folder.path()).outcome, FolderLockOutcome::Busy);
  moved.Release();
  EXPECT_TRUE(fs::exists(folder.File(kFolderLockName)));
  EXPECT_EQ(AcquireFolderLock(folder.path()).outcome, FolderLockOutcome::Held);
}

TEST(SeasonFolderLock, WhatIsNotALockFile) {
  test::TempFolder folder;
  EXPECT_EQ(AcquireFolderLock(folder.File("missing")).outcome, FolderLockOutcome::NoFolder);
  // A plain file given as the folder gets the same outcome as a path that doesn't exist.
  test::WriteWholeFile(folder.File("plain"), "x");
  EXPECT_EQ(AcquireFolderLock(folder.File("plain")).outcome, FolderLockOutcome::NoFolder);

  fs::create_directory(folder.File("linked"));
  test::WriteWholeFile(folder.File("target"), "keep");
  // The lock's name is written out here, so this case also depends on the name used on disk.
  fs::create_symlink(folder.File("target"), folder.File("linked/QUENTARO.LCK"));
  FolderLockResult link = AcquireFolderLock(folder.File("linked"));
  EXPECT_EQ(link.outcome, FolderLockOutcome::Failed);
  EXPECT_NE(link.error.find("symbolic link"), std::string::npos);
  // The content shows that the refusal came before anything was written through the link.
  EXPECT_EQ(test::ReadWholeFile(folder.File("target")), "keep");

  fs::create_directory(folder.File("dir"));
  // A directory in the lock's place is Failed and not Busy, because no other holder is involved.
  fs::create_directory(folder.File("dir/QUENTARO.LCK"));
  EXPECT_EQ(AcquireFolderLock(folder.File("dir")).outcome, FolderLockOutcome::Failed);
}

TEST(SeasonLeftovers, OnlyRegularFilesOfTheSaveName) {
  test::TempFolder folder;
  test::TempFolder outside;
  test::WriteWholeFile(outside.File("precious"), "keep");
  // Both suffixes have exactly six letters or digits, which is the form that may be deleted. A
  // suffix of six X's counts as well.
  for (const char* name : {".FOOTBALL.DAT.new-a1B2c3", ".FOOTBALL.DAT.new-XXXXXX"})
    test::WriteWholeFile(folder.File(name), "half");
  // Each name misses the pattern in one way: a suffix of three characters, one of seven, a dot
  // inside the six, no leading dot, another data file's name, and the data file itself.
  const char* kept[] = {".FOOTBALL.DAT.new-abc",    ".FOOTBALL.DAT.new-abcdefg",
                        ".FOOTBALL.DAT.new-ab.cde", "FOOTBALL.DAT.new-abcdef",
                        ".SCHEDULE.93.new-abcdef",  "FOOTBALL.DAT"};
  for (const char* name : kept) test::WriteWholeFile(folder.File(name), "other");
  // The suffixes link01 and dir001 fit the pattern, so only the kind of entry keeps these two from
  // being removed.
  fs::create_symlink(outside.File("precious"), folder.File(".FOOTBALL.DAT.new-link01"));
  fs::create_directory(folder.File(".FOOTBALL.DAT.new-dir001"));

  EXPECT_EQ(RemoveLeftoverImages(folder.path(), "FOOTBALL.DAT"), 2);
  EXPECT_FALSE(fs::exists(folder.File(".FOOTBALL.DAT.new-a1B2c3")));
  EXPECT_FALSE(fs::exists(folder.File(".FOOTBALL.DAT.new-XXXXXX")));
  for (const char* name : kept) EXPECT_TRUE(fs::exists(folder.File(name))) << name;
  EXPECT_TRUE(fs::is_symlink(folder.File(".FOOTBALL.DAT.new-link01")));
  EXPECT_TRUE(fs::is_directory(folder.File(".FOOTBALL.DAT.new-dir001")));
  // Had the link been followed, the file in the other folder would have been lost.
  EXPECT_EQ(test::ReadWholeFile(outside.File("precious")), "keep");
  // A folder that doesn't exist counts as nothing removed, not as an error.
  EXPECT_EQ(RemoveLeftoverImages(folder.File("missing"), "FOOTBALL.DAT"), 0);
}

}  // namespace
}  // namespace q
