// The association notice rebuilds the desktop's caches of the user's desktop
// entries and MIME packages with the desktop's own tools, leaves caches with
// nothing to build from alone, and when a tool is missing still runs the other
// and says so in the last error.
#include "platform/win/shell_notify.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/win/last_error.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Written into both source files and looked for in both results, so a match can only come from
// this test's entries.
constexpr char kType[] = "application/x-orva-notice-test";

// Tells an unset variable from one set to empty text, and copies the value because a later setenv
// may invalidate the pointer from getenv.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// A variable that was unset is removed again, not left behind as an empty one.
void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

std::string Read(const fs::path& file) {
  std::ifstream stream(file);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

// The tests run the desktop's real tools, but on a data folder of their own, so the user's caches
// stay as they are.
class ShellNotifyTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    setenv("XDG_DATA_HOME", Data().c_str(), 1);
  }
  void TearDown() override {
    // Both variables belong to the whole process and would otherwise carry over into later tests.
    Restore("XDG_DATA_HOME", savedData);
    Restore("PATH", savedPath);
    ProgramFolderTest::TearDown();
  }
  fs::path Data() const { return Root() / "data"; }
  // A desktop entry that opens the test type, and the MIME package that defines it.
  void WriteSources() {
    fs::create_directories(Data() / "applications");
    std::ofstream(Data() / "applications" / "notice-test.desktop")
        << "[Desktop Entry]\nType=Application\nName=Notice test\nExec=true %f\nMimeType=" << kType << ";\n";
    fs::create_directories(Data() / "mime" / "packages");
    std::ofstream(Data() / "mime" / "packages" / "notice-test.xml")
        << "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        << "  <mime-type type=\"" << kType << "\"><comment>Notice test</comment><glob pattern=\"*.ont\"/></mime-type>\n"
        << "</mime-info>\n";
  }
  // Only the desktop entries' tool can be found.
  void KeepOnlyTheDesktopEntryTool() {
    const fs::path tools = Root() / "tools";
    fs::create_directories(tools);
    // The link gives this one tool a folder of its own, because the usual folder could hold the
    // MIME tool as well.
    fs::create_symlink("/usr/bin/update-desktop-database", tools / "update-desktop-database");
    // Replaces the whole search path instead of adding to it, which is what hides the other tool.
    setenv("PATH", tools.c_str(), 1);
  }
  // The cache maps types to entries, so the line sought starts with
  // "application/x-orva-notice-test=notice-test.desktop".
  bool DesktopCacheNamesTheEntry() const {
    return Read(Data() / "applications" / "mimeinfo.cache").find(std::string(kType) + "=notice-test.desktop") !=
           std::string::npos;
  }
  bool MimeDatabaseKnowsTheType() const {
    // The slash in the type makes the second path "mime/application/x-orva-notice-test.xml", a
    // generated file distinct from the package source under "mime/packages".
    return fs::exists(Data() / "mime" / "mime.cache") && fs::exists(Data() / "mime" / (std::string(kType) + ".xml"));
  }

  // These initializers run when the fixture is constructed, before SetUp changes XDG_DATA_HOME, so
  // they hold the values to go back to.
  std::optional<std::string> savedData = Variable("XDG_DATA_HOME");
  std::optional<std::string> savedPath = Variable("PATH");
};

TEST_F(ShellNotifyTest, TheAssociationNoticeRebuildsTheDesktopEntriesAndTheMimeDatabase) {
  WriteSources();
  // An error is set beforehand so that the success read below must have been stored by the notice
  // itself.
  SetLastError(ERROR_INVALID_DATA);
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(DesktopCacheNamesTheEntry());
  EXPECT_TRUE(MimeDatabaseKnowsTheType());
}

TEST_F(ShellNotifyTest, OtherNoticesAndCachesWithNothingToBuildFromAreLeftAlone) {
  WriteSources();
  SHChangeNotify(0x00000002, SHCNF_IDLIST, nullptr, nullptr);
  EXPECT_FALSE(fs::exists(Data() / "applications" / "mimeinfo.cache")) << "only the association notice rebuilds";
  // With the sources gone there is nothing to build from; that counts as success, and the folder
  // must not come back.
  fs::remove_all(Data());
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(Data())) << "no folder is made for the caches";
}

TEST_F(ShellNotifyTest, AMissingToolLeavesItsCacheAndStillLetsTheOtherRebuild) {
  WriteSources();
  KeepOnlyTheDesktopEntryTool();
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  // The missing tool is reported even though the other one did its work, so this error does not
  // mean that nothing was rebuilt.
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(DesktopCacheNamesTheEntry());
  EXPECT_FALSE(MimeDatabaseKnowsTheType());
}

}  // namespace
}  // namespace orva::test
