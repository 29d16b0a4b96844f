/*
 * Pins the folder layout the program derives from ORVASHOW_HOME, or from the executable's own
 * folder when that variable is unset. Each fixture test sets or clears the variable before it asks
 * for a path, and a changed value shows in the very next call, so the folder must not be
 * remembered from the first use.
 */
#include "core/text/program_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/program_folder.h"

namespace {

class ProgramPathsTest : public orva::test::ProgramFolderTest {};

TEST_F(ProgramPathsTest, FixedPathsLieUnderTheProgramFolder) {
  // The trailing slash is there on purpose: the plain form drops it and the other form carries
  // exactly one.
  setenv("ORVASHOW_HOME", "/opt/P/", 1);
  EXPECT_EQ(GetAppDirectory(), L"/opt/P");
  EXPECT_EQ(GetAppDirectoryWithSlash(), L"/opt/P/");
  EXPECT_EQ(GetSettingDirectory(), L"/opt/P/Setting");
  EXPECT_EQ(GetSkinDirectory(), L"/opt/P/Skins/");
  EXPECT_EQ(GetPlayerIndexPath(), L"/opt/P/Package/nodejs/app/player/index.html");
  EXPECT_EQ(GetPlayerConfigDirectory(), L"/opt/P/Package/nodejs/app/player/configuration/");
  EXPECT_EQ(GetUnzipToolPath(), L"/opt/P/bin/Unpaxo");
  EXPECT_EQ(GetLessoriaExePath(), L"/opt/P/bin/Lessoria/Lessoria");
  EXPECT_EQ(GetLessoriaDirectory(), L"/opt/P/bin/Lessoria");
  EXPECT_EQ(GetPanovueDirectory(), L"/opt/P/bin/Panovue");
  EXPECT_EQ(ProgramPath(L"Setting\\Config.ini"), L"/opt/P/Setting/Config.ini");
  EXPECT_EQ(ProgramPath(L"Setting", L"Config.ini"), L"/opt/P/Setting/Config.ini");
}

TEST_F(ProgramPathsTest, RootFolderAndNonAsciiNamesComeBackWhole) {
  // The root is the one folder whose slash cannot be dropped and must not be doubled.
  setenv("ORVASHOW_HOME", "/", 1);
  EXPECT_EQ(GetAppDirectoryWithSlash(), L"/");
  EXPECT_EQ(GetSettingDirectory(), L"/Setting");
  setenv("ORVASHOW_HOME", "/tmp/\xE8\xAF\xBE\xE4\xBB\xB6", 1);
  EXPECT_EQ(GetAppDirectory(), L"/tmp/\u8bfe\u4ef6");
  EXPECT_EQ(ToFsPath(GetSettingDirectory()).string(), "/tmp/\xE8\xAF\xBE\xE4\xBB\xB6/Setting");
}

TEST_F(ProgramPathsTest, WithoutHomeTheExecutableFolderIsUsed) {
  unsetenv("ORVASHOW_HOME");
  EXPECT_EQ(GetAppDirectory(), FromFsPath(std::filesystem::read_symlink("/proc/self/exe").parent_path()));
}

TEST(JoinPath, MapsWindowsFormAndKeepsAbsoluteParts) {
  EXPECT_EQ(JoinPath(L"/a", L"log\\local"), L"/a/log/local");
  EXPECT_EQ(JoinPath(L"/a/", L"x"), L"/a/x");
  EXPECT_EQ(JoinPath(L"", L"x\\y"), L"x/y");
  // An absolute second part replaces the folder instead of being appended to it.
  EXPECT_EQ(JoinPath(L"/a", L"/etc/x"), L"/etc/x");
}

}  // namespace
