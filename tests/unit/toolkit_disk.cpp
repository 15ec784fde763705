// The disk probes: file existence and the writable-drive test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/headless.h"
#include "screen/screen.h"
#include "support/paths.h"

namespace q {
namespace {

struct ToolkitDisk : ::testing::Test {
  test::TempFolder folder;
  HeadlessConsole console;
  Screen s{console};
  void SetUp() override { s.folder = folder.path(); }
};

TEST_F(ToolkitDisk, FileExistsCountsRegularFilesOnly) {
  test::WriteWholeFile(folder.File("FOOTBALL.DAT"), "x");
  std::filesystem::create_directory(folder.File("SUB"));
  EXPECT_EQ(FileExists(s, "FOOTBALL.DAT"), -1);
  EXPECT_EQ(FileExists(s, "C:FOOTBALL.DAT"), -1);
  EXPECT_EQ(FileExists(s, "c:\\FOOTBALL.DAT"), -1);
  EXPECT_EQ(FileExists(s, folder.File("FOOTBALL.DAT")), -1);
  EXPECT_EQ(FileExists(s, "SCHEDULE.93"), 0);
  EXPECT_EQ(FileExists(s, "SUB"), 0);
  EXPECT_EQ(FileExists(s, "A:FOOTBALL.DAT"), 0);
  EXPECT_EQ(FileExists(s, ""), 0);
  EXPECT_EQ(FileExists(s, std::string(65, 'A')), 0);
  EXPECT_EQ(CurrentDrive(s), 'C');
}

TEST_F(ToolkitDisk, DriveWritableLeavesNothingBehind) {
  EXPECT_EQ(DriveWritable(s, ""), -1);
  EXPECT_EQ(DriveWritable(s, "C:"), -1);
  EXPECT_EQ(DriveWritable(s, "A"), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  s.folder = folder.File("missing");
  EXPECT_EQ(DriveWritable(s, ""), 0);
  test::WriteWholeFile(folder.File("plain"), "");
  s.folder = folder.File("plain");
  EXPECT_EQ(DriveWritable(s, ""), 0) << "a file is no folder";
}

TEST_F(ToolkitDisk, DriveWritableNeverTouchesAFileOrLinkOfTheProbesName) {
  const std::string probe = folder.File("LIKE-WOW.MAN");
  test::WriteWholeFile(probe, "the user's own notes");
  EXPECT_EQ(DriveWritable(s, ""), -1);
  EXPECT_EQ(test::ReadWholeFile(probe), "the user's own notes");

  std::filesystem::remove(probe);
  const std::string target = folder.File("target");
  test::WriteWholeFile(target, "keep me");
  ASSERT_EQ(::symlink(target.c_str(), probe.c_str()), 0);
  EXPECT_EQ(DriveWritable(s, ""), -1);
  EXPECT_TRUE(std::filesystem::is_symlink(probe));
  EXPECT_EQ(test::ReadWholeFile(target), "keep me");

  // A link to nowhere is not followed to create its target.
  std::filesystem::remove(probe);
  const std::string nowhere = folder.File("created-through-link");
  ASSERT_EQ(::symlink(nowhere.c_str(), probe.c_str()), 0);
  EXPECT_EQ(DriveWritable(s, ""), -1);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  // Only the planted files remain: the probes were removed.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path()))
    ++entries;
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace q
