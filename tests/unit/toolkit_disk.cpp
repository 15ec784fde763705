// The disk probes: file existence and the writable-drive test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "screen/screen.h"
#include "support/paths.h"

namespace q {
namespace {

// Runs the probes against a fresh temporary folder and compares their answers, which are -1 for
// yes and 0 for no. SetUp points dir at that folder, and a test may point it elsewhere to try a
// missing folder or a plain file. The console is declared before the screen because the screen is
// built from it.
struct ToolkitDisk : ::testing::Test {
  test::TempFolder folder;
  HeadlessConsole console;
  Screen s{console};
  std::string dir;  // the season folder the probes look in
  void SetUp() override { dir = folder.path(); }
};

TEST_F(ToolkitDisk, FileExistsCountsRegularFilesOnly) {
  test::WriteWholeFile(folder.File("FOOTBALL.DAT"), "x");
  std::filesystem::create_directory(folder.File("SUB"));
  EXPECT_EQ(FileExists(dir, "FOOTBALL.DAT"), -1);
  EXPECT_EQ(FileExists(dir, "C:FOOTBALL.DAT"), -1);
  EXPECT_EQ(FileExists(dir, "c:\\FOOTBALL.DAT"), -1);
  // The full path of the host file is accepted too, besides the bare name and the C: forms.
  EXPECT_EQ(FileExists(dir, folder.File("FOOTBALL.DAT")), -1);
  EXPECT_EQ(FileExists(dir, "SCHEDULE.93"), 0);
  EXPECT_EQ(FileExists(dir, "SUB"), 0);
  EXPECT_EQ(FileExists(dir, "A:FOOTBALL.DAT"), 0);
  EXPECT_EQ(FileExists(dir, ""), 0);
  EXPECT_EQ(FileExists(dir, std::string(65, 'A')), 0);
  EXPECT_EQ(CurrentDrive(s), 'C');
}

TEST_F(ToolkitDisk, DriveWritableLeavesNothingBehind) {
  EXPECT_EQ(DriveWritable(dir, ""), -1);
  EXPECT_EQ(DriveWritable(dir, "C:"), -1);
  EXPECT_EQ(DriveWritable(dir, "A"), 0);
  // This check has to come before "plain" is written below, as that file stays in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  dir = folder.File("missing");
  EXPECT_EQ(DriveWritable(dir, ""), 0);
  test::WriteWholeFile(folder.File("plain"), "");
  dir = folder.File("plain");
  EXPECT_EQ(DriveWritable(dir, ""), 0) << "a file is no folder";
}

TEST_F(ToolkitDisk, DriveWritableNeverTouchesAFileOrLinkOfTheProbesName) {
  const std::string probe = folder.File("LIKE-WOW.MAN");
  test::WriteWholeFile(probe, "the user's own notes");
  // The probe's name is already taken here, yet the drive still counts as writable and the file
  // keeps its contents.
  EXPECT_EQ(DriveWritable(dir, ""), -1);
  EXPECT_EQ(test::ReadWholeFile(probe), "the user's own notes");

  // symlink fails when its path already exists, so the name must be freed first.
  std::filesystem::remove(probe);
  const std::string target = folder.File("target");
  test::WriteWholeFile(target, "keep me");
  ASSERT_EQ(::symlink(target.c_str(), probe.c_str()), 0);
  EXPECT_EQ(DriveWritable(dir, ""), -1);
  EXPECT_TRUE(std::filesystem::is_symlink(probe));
  EXPECT_EQ(test::ReadWholeFile(target), "keep me");

  // A link to nowhere is not followed to create its target.
  std::filesystem::remove(probe);
  const std::string nowhere = folder.File("created-through-link");
  ASSERT_EQ(::symlink(nowhere.c_str(), probe.c_str()), 0);
  EXPECT_EQ(DriveWritable(dir, ""), -1);
  // exists would find the file here if the probe had opened the link for creation and so made its
  // target.
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  // Only the planted files remain: the probes were removed.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path()))
    ++entries;
  // The two entries are "target" and the dangling link itself, which a directory listing shows
  // although it leads nowhere.
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace q
