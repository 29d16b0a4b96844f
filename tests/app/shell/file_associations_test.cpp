// File associations and start at logon, in the registry stand-in key for key
// and on the desktop through the real xdg-utils and MIME database, with the
// XDG folders inside the test's own folder.
#include "app/shell/file_associations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/dui/language.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/last_error.h"
#include "platform/win/registry.h"
#include "platform/win/utf8.h"
#include "platform/win/version_info.h"
#include "tests/support/program_folder.h"

namespace {

namespace fs = std::filesystem;

// Ends in a backslash, so the tests append the rest of a path directly, as in kExts +
// ".pptx\\UserChoice".
constexpr wchar_t kExts[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";

// A value of a key, or "<none>" when the key or value is missing.
std::wstring Value(HKEY root, const std::wstring& path, const wchar_t* name = nullptr) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<none>";
  wchar_t buffer[512] = {};
  // The size is one unit short of the zeroed buffer, so a value stored without its terminator
  // still reads as an ended string.
  DWORD size = sizeof(buffer) - sizeof(wchar_t);
  const LONG read = RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS ? std::wstring(buffer) : L"<none>";
}

// Writes one text value, creating the key when it is missing. A failed ASSERT returns only from
// this helper: the test is marked as failed but its body runs on.
void SetValue(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  // The size is in bytes and counts the terminator, so "kept" is stored as (4 + 1) *
  // sizeof(wchar_t) bytes.
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

// The path of the running test executable. It takes the place of the installed program in these
// tests, so the expected commands, icon and Run value are built from it.
std::wstring Program() {
  wchar_t path[260] = {};
  GetModuleFileName(nullptr, path, 260);
  return path;
}

// Runs a command through the shell and returns its standard output without trailing line feeds and
// spaces, ready for comparison. The exit status is dropped, so a command that fails silently looks
// the same as one that printed nothing.
std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
  return output;
}

// Points the desktop's data and config folders into the test's own folder by way of the process
// environment. The tools that Shell starts inherit that environment, so the queries see what the
// code under test wrote, and the user's own associations stay out of it.
class FileAssociationsTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Root() / "config").c_str(), 1);
    // Generic desktop rules, so xdg-mime keeps to the folders above.
    for (const char* variable : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
      unsetenv(variable);
    }
    // Windows 10 is the version the tests start from. Two tests report others, and since this runs
    // before each test, their choice does not reach the next one.
    orva::win::SetReportedVersion(10, 0, 19045);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
  }
  // Gives the name of the desktop entry that opens a type, or an empty string when xdg-mime prints
  // none. The type is put between single quotes, so it must not contain one.
  std::string DefaultFor(const std::string& type) { return Shell("xdg-mime query default '" + type + "'"); }
  // Makes another program the default for the two PowerPoint types only. A test that expects it
  // back must call this before ApplyOwnFileAssociations, so that there is an earlier handler to
  // find.
  void InstallOldHandler() {
    fs::create_directories(Root() / "data" / "applications");
    // The stream is a temporary that closes at the end of this statement, so the entry is complete
    // on disk before xdg-mime is asked to use it.
    std::ofstream(Root() / "data" / "applications" / "old-viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Old viewer\nExec=true %f\n";
    Shell("xdg-mime default old-viewer.desktop application/vnd.ms-powerpoint "
        "application/vnd.openxmlformats-officedocument.presentationml.presentation");
  }
};

// The major number decides before the minor one: 7.0 counts as later although its minor is below
// 2, and 5.2 does not although its minor is 2.
TEST_F(FileAssociationsTest, WindowsEightIsSixPointTwoOrLater) {
  const struct {
    DWORD major, minor;
    bool later;
  } cases[] = {{5, 1, false}, {5, 2, false}, {6, 1, false}, {6, 2, true}, {6, 3, true}, {7, 0, true}, {10, 0, true}};
  for (const auto& c : cases) {
    orva::win::SetReportedVersion(c.major, c.minor, 0);
    EXPECT_EQ(IsWindows8OrLater(), c.later) << c.major << "." << c.minor;
  }
}

TEST_F(FileAssociationsTest, ApplyAndRestoreLeaveTheseKeysOnEachWindowsVersion) {
  const std::wstring command = L"\"" + Program() + L"\" \"%1\"";
  struct SKey {
    HKEY root;
    std::wstring path;
    const wchar_t* name;
    std::wstring applied10, applied61, restored;
  };
  const std::vector<SKey> keys = {
      {HKEY_CLASSES_ROOT, L".ppt", nullptr, L"Pavlet", L"PowerPoint.Show.8", L"PowerPoint.Show.8"},
      {HKEY_CLASSES_ROOT, L".pptx", nullptr, L"Pavlet", L"PowerPoint.Show.12", L"PowerPoint.Show.12"},
      {HKEY_CLASSES_ROOT, L".zvpx", nullptr, L"Pavlet", L"<none>", L"-"},
      {HKEY_CLASSES_ROOT, L".odp", nullptr, L"Pavlet", L"<none>", L"-"},
      {HKEY_CLASSES_ROOT, L"Pavlet", nullptr, L"Orvashow presentation", L"Orvashow presentation", L"-"},
      {HKEY_CLASSES_ROOT, L"Pavlet", L"URL Protocol", L"", L"", L"-"},
      {HKEY_CLASSES_ROOT, L"Pavlet\\DefaultIcon", nullptr, Program() + L",0", Program() + L",0", L"-"},
      {HKEY_CLASSES_ROOT, L"Pavlet\\Shell", nullptr, L"Open", L"Open", L"-"},
      {HKEY_CLASSES_ROOT, L"Pavlet\\Shell\\Open\\Command", nullptr, command, command, L"-"},
      {HKEY_CLASSES_ROOT, L"zezudovudiza", L"URL Protocol", L"", L"", L"-"},
      {HKEY_CLASSES_ROOT, L"zezudovudiza\\Shell", nullptr, L"Open", L"Open", L"-"},
      {HKEY_CLASSES_ROOT, L"zezudovudiza\\Shell\\Open\\Command", nullptr, command, command, L"-"},
      {HKEY_CURRENT_USER, L"Software\\Classes\\Applications\\Pavlet\\shell\\open\\command", nullptr, command, command,
       L"-"},
      {HKEY_CURRENT_USER, std::wstring(kExts) + L".pptx\\UserChoice", L"Progid", L"Applications\\Pavlet",
       L"Applications\\Pavlet", L"PowerPoint.Show.12"},
      {HKEY_CURRENT_USER, std::wstring(kExts) + L".ppt\\UserChoice", L"Progid", L"Applications\\Pavlet",
       L"Applications\\Pavlet", L"PowerPoint.Show.8"},
  };
  // Both rounds share one registry. The deletions below clear the classes root only, so in the
  // second round the per-user choices still hold the PowerPoint names restored in the first, and
  // applying has to replace them again.
  for (const bool windows10 : {true, false}) {
    SCOPED_TRACE(windows10 ? "10.0" : "6.1");
    for (const wchar_t* root : {L".ppt", L".pptx", L".zvpx", L".odp", L"Pavlet", L"zezudovudiza"}) {
      SHDeleteKey(HKEY_CLASSES_ROOT, root);
    }
    if (!windows10) {
      // Before Windows 8 a present PowerPoint keeps its extensions.
      SetValue(HKEY_CLASSES_ROOT, L".ppt", nullptr, L"PowerPoint.Show.8");
      // In the 10.0 round these two keys are absent before applying, yet restoring must still
      // write PowerPoint.Show.8 and PowerPoint.Show.12. Here they are present from the start and
      // must pass through both steps unchanged.
      SetValue(HKEY_CLASSES_ROOT, L".pptx", nullptr, L"PowerPoint.Show.12");
    }
    orva::win::SetReportedVersion(windows10 ? 10 : 6, windows10 ? 0 : 1, 0);
    ApplyOwnFileAssociations();
    std::map<std::wstring, std::wstring> applied;
    for (const SKey& key : keys) {
      const std::wstring expected = windows10 ? key.applied10 : key.applied61;
      EXPECT_EQ(Value(key.root, key.path, key.name), expected) << key.path << " " << (key.name ? key.name : L"");
      // Keeps the value actually found, for the "-" rows below. Path and name are joined, so the
      // default value of Pavlet and its URL Protocol value get separate entries, "Pavlet" and
      // "PavletURL Protocol".
      applied[key.path + (key.name ? key.name : L"")] = Value(key.root, key.path, key.name);
    }
    RestorePowerPointAssociations();
    for (const SKey& key : keys) {
      const std::wstring expected = key.restored == L"-" ? applied[key.path + (key.name ? key.name : L"")] : key.restored;
      EXPECT_EQ(Value(key.root, key.path, key.name), expected) << "restored " << key.path;
    }
  }
}

// The first apply leaves the commands up to date. Marks are then planted in the class keys and in
// the per-user keys, and which of them survive the second apply shows which part was written
// again.
TEST_F(FileAssociationsTest, ASecondApplyRewritesOnlyThePerUserChoice) {
  ApplyOwnFileAssociations();
  SetValue(HKEY_CLASSES_ROOT, L"Pavlet\\DefaultIcon", nullptr, L"kept");
  SetValue(HKEY_CURRENT_USER, std::wstring(kExts) + L".pptx\\UserChoice", L"Hash", L"stale");
  SetValue(HKEY_CURRENT_USER, std::wstring(kExts) + L".ppt\\OpenWithList", L"a", L"viewer");
  ApplyOwnFileAssociations();
  // A full rewrite would have put the program's path and ",0" back here.
  EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L"Pavlet\\DefaultIcon"), L"kept");
  // The stale Hash must go while Progid is there again, so setting Progid over the old contents of
  // the key would not be enough.
  EXPECT_EQ(Value(HKEY_CURRENT_USER, std::wstring(kExts) + L".pptx\\UserChoice", L"Hash"), L"<none>");
  EXPECT_EQ(Value(HKEY_CURRENT_USER, std::wstring(kExts) + L".pptx\\UserChoice", L"Progid"), L"Applications\\Pavlet");
  EXPECT_EQ(Value(HKEY_CURRENT_USER, std::wstring(kExts) + L".ppt\\OpenWithList", L"a"), L"<none>");
}

// Both schemes start with a command that names another path, as after the program's folder was
// moved. One apply must bring both up to date, not just the first one it looks at.
TEST_F(FileAssociationsTest, AMovedProgramRewritesBothCommands) {
  const std::wstring old = L"\"/old/place/Orvashow\" \"%1\"";
  SetValue(HKEY_CLASSES_ROOT, L"Pavlet\\Shell\\Open\\Command", nullptr, old);
  SetValue(HKEY_CLASSES_ROOT, L"zezudovudiza\\Shell\\Open\\Command", nullptr, old);
  EXPECT_FALSE(IsRegisteredOpenCommand(L"Pavlet\\Shell\\Open\\Command"));
  // A key that does not exist counts as not registered, the same as one with another program's
  // command.
  EXPECT_FALSE(IsRegisteredOpenCommand(L"Missing\\Shell\\Open\\Command"));
  ApplyOwnFileAssociations();
  EXPECT_TRUE(IsRegisteredOpenCommand(L"Pavlet\\Shell\\Open\\Command"));
  EXPECT_TRUE(IsRegisteredOpenCommand(L"zezudovudiza\\Shell\\Open\\Command"));
}

TEST_F(FileAssociationsTest, TheDesktopOpensTheTypesAndSchemesWithThisProgramAndRestoreGivesTheOldHandlerBack) {
  InstallOldHandler();
  // Checks the tool and the folders first, so that a broken xdg-mime stops the test here and is
  // not taken for a fault in applying.
  ASSERT_EQ(DefaultFor("application/vnd.ms-powerpoint"), "old-viewer.desktop") << "xdg-mime works here";
  ApplyOwnFileAssociations();
  // The order matters below: entries 0 and 1 are the PowerPoint types that the old handler had,
  // and entries 2 to 5 are the program's own types and schemes, which restoring must leave alone.
  const char* own[] = {"application/vnd.ms-powerpoint",
                       "application/vnd.openxmlformats-officedocument.presentationml.presentation",
                       "application/x-zvpx", "application/vnd.oasis.opendocument.presentation",
                       "x-scheme-handler/zezudovudiza", "x-scheme-handler/pavlet"};
  for (const char* type : own) EXPECT_EQ(DefaultFor(type), "orvashow.desktop") << type;
  RestorePowerPointAssociations();
  EXPECT_EQ(DefaultFor(own[0]), "old-viewer.desktop");
  EXPECT_EQ(DefaultFor(own[1]), "old-viewer.desktop");
  for (int i = 2; i < 6; ++i) EXPECT_EQ(DefaultFor(own[i]), "orvashow.desktop") << own[i];
}

// No handler was set before applying, so restoring has no earlier one to return to and must name
// LibreOffice Impress instead.
TEST_F(FileAssociationsTest, WithoutAnOldHandlerRestoreGivesThePresentationsToTheOfficeSuite) {
  ApplyOwnFileAssociations();
  RestorePowerPointAssociations();
  EXPECT_EQ(DefaultFor("application/vnd.ms-powerpoint"), "libreoffice-impress.desktop");
}

TEST_F(FileAssociationsTest, TheEntryIsValidAndACoursePackGetsItsType) {
  ApplyOwnFileAssociations();
  const fs::path entry = Root() / "data" / "applications" / "orvashow.desktop";
  ASSERT_TRUE(fs::exists(entry));
  const fs::path pack = Root() / "lesson.zvpx";
  // The file holds two letters and is no real archive, so its type has to come from the .zvpx name
  // that applying made known to the MIME database.
  std::ofstream(pack) << "PK";
  EXPECT_EQ(Shell("gio info -a standard::content-type '" + pack.string() + "' | sed -n 's/.*content-type: //p'"),
            "application/x-zvpx");
  // Comes after the type check, so that check still runs on a machine without the validator.
  if (Shell("command -v desktop-file-validate").empty()) GTEST_SKIP() << "desktop-file-utils is not installed here";
  // The word is printed only when the validator succeeds, and the comparison is exact, so a
  // warning on standard output fails the test too.
  EXPECT_EQ(Shell("desktop-file-validate '" + entry.string() + "' && echo valid"), "valid");
}

// A space, quote, backtick, dollar or backslash puts the whole path in quotes; a percent sign
// alone does not, but is doubled because a single one starts a field code such as %u. Inside the
// quotes a quote, backtick or dollar gets one backslash in front, while one backslash in the path
// becomes four in the entry.
TEST_F(FileAssociationsTest, ExecQuotesThePathByTheDesktopEntryRules) {
  const struct {
    const wchar_t* path;
    const wchar_t* exec;
  } cases[] = {
      {L"/opt/orvashow/Orvashow", L"/opt/orvashow/Orvashow %u"},
      {L"/home/t/My Apps/Orvashow", L"\"/home/t/My Apps/Orvashow\" %u"},
      {L"/x/a\"b`c$d/O", L"\"/x/a\\\"b\\`c\\$d/O\" %u"},
      {L"/x/back\\slash/O", L"\"/x/back\\\\\\\\slash/O\" %u"},
      {L"/x/100%/O", L"/x/100%%/O %u"},
      {L"/x/a b%/O", L"\"/x/a b%%/O\" %u"},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopExecValue(c.path, L"%u"), c.exec) << c.path;
}

TEST_F(FileAssociationsTest, TheAutostartEntryAndTheRunValueFollowTheBox) {
  const fs::path entry = Root() / "config" / "autostart" / "orvashow.desktop";
  const std::wstring run = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  EXPECT_TRUE(SetStartAtLogon(true));
  EXPECT_TRUE(fs::exists(entry));
  EXPECT_EQ(Value(HKEY_CURRENT_USER, run, L"pavlet"), Program());
  std::ifstream text(entry);
  std::string all((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
  // The line feed right after the path shows that the autostart entry passes no %u, unlike the
  // entry that opens files.
  EXPECT_NE(all.find("Exec=" + orva::win::ToUtf8(Program()) + "\n"), std::string::npos) << all;
  EXPECT_TRUE(SetStartAtLogon(false));
  // Switching off must remove both records, since either one left behind would still ask for a
  // start at logon.
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_EQ(Value(HKEY_CURRENT_USER, run, L"pavlet"), L"<none>");
}

}  // namespace
