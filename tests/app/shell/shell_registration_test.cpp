#include "app/shell/shell_registration.h"

#include <cstdlib>
#include <fstream>
#include <regex>

#include "app/settings/app_settings.h"
#include "core/system/registry_text.h"
#include "platform/dui/language.h"
#include "platform/win/last_error.h"
#include "platform/win/utf8.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

constexpr wchar_t kFileExts[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";

std::optional<std::wstring> Value(HKEY root, const std::wstring& path, const wchar_t* name = nullptr) {
  return ReadRegistryText(root, path, name, 64 * 1024);
}

bool KeyExists(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void Write(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& value) {
  ASSERT_TRUE(WriteRegistryKey(root, path, {{name, value}}));
}

std::string Name(HKEY root) {
  return root == HKEY_CLASSES_ROOT ? "HKCR" : root == HKEY_CURRENT_USER ? "HKCU" : "HKLM";
}

class ShellRegistrationTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
    m_executable = GetRunningExecutablePath();
    m_command = L"\"" + m_executable + L"\" \"%1\"";
  }

  std::wstring m_executable;
  std::wstring m_command;
};

TEST_F(ShellRegistrationTest, EveryStartMakesTheProgramTheOpenerOfItsProtocolsAndTypes) {
  ASSERT_EQ(m_command.find(L"\" \"%1\""), m_command.size() - 6);
  RegisterUrlProtocols();
  RegisterPresentationOpeners();
  EXPECT_EQ(RegisterOpenWith(L".zvpx"), 1);
  EXPECT_EQ(RegisterOpenWith(L".odp"), 1);
  RegisterNamespaceFolder();
  WriteProgramPathKey();

  const std::wstring clsid = std::wstring(L"CLSID\\") + kNamespaceFolderClsid;
  const std::wstring target = win::FromUtf8((Home() / "Orvashow").string());
  const std::wstring nameSpace =
      std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MyComputer\\NameSpace\\") +
      kNamespaceFolderClsid;
  struct Case {
    HKEY root;
    std::wstring key;
    const wchar_t* name;
    std::wstring value;
  } cases[] = {
      {HKEY_CLASSES_ROOT, L"Pavlet", nullptr, L"Orvashow presentation"},
      {HKEY_CLASSES_ROOT, L"Pavlet", L"URL Protocol", L""},
      {HKEY_CLASSES_ROOT, L"Pavlet\\DefaultIcon", nullptr, m_executable + L",0"},
      {HKEY_CLASSES_ROOT, L"Pavlet\\Shell", nullptr, L"Open"},
      {HKEY_CLASSES_ROOT, L"Pavlet\\Shell\\Open\\Command", nullptr, m_command},
      {HKEY_CLASSES_ROOT, L"Pavlet\\Shell\\New\\command", nullptr, m_command},
      {HKEY_CLASSES_ROOT, L"zezudovudiza", L"URL Protocol", L""},
      {HKEY_CLASSES_ROOT, L"zezudovudiza\\Shell", nullptr, L"Open"},
      {HKEY_CLASSES_ROOT, L"zezudovudiza\\Shell\\Open\\Command", nullptr, m_command},
      {HKEY_CLASSES_ROOT, L"Outlook.URL.feed\\Shell\\Open\\Command", nullptr, m_command},
      {HKEY_CLASSES_ROOT, L".ppt", nullptr, L"Pavlet"},
      {HKEY_CLASSES_ROOT, L".pptx", nullptr, L"Pavlet"},
      {HKEY_CLASSES_ROOT, L".zvpx", nullptr, L"Pavlet"},
      {HKEY_CLASSES_ROOT, L".odp", nullptr, L"Pavlet"},
      {HKEY_CLASSES_ROOT, L".pptx\\Pavlet\\ShellNew", L"NullFile", L""},
      {HKEY_CURRENT_USER, L"Software\\Classes\\Applications\\Pavlet\\shell\\open\\command", nullptr, m_command},
      {HKEY_CURRENT_USER, std::wstring(kFileExts) + L".ppt\\UserChoice", L"Progid", L"Applications\\Pavlet"},
      {HKEY_CURRENT_USER, std::wstring(kFileExts) + L".pptx\\UserChoice", L"Progid", L"Applications\\Pavlet"},
      {HKEY_CURRENT_USER, std::wstring(kFileExts) + L".zvpx\\UserChoice", L"Progid", L"Applications\\Pavlet"},
      {HKEY_CURRENT_USER, std::wstring(kFileExts) + L".odp\\UserChoice", L"Progid", L"Applications\\Pavlet"},
      {HKEY_CLASSES_ROOT, clsid, nullptr, L"Orvashow"},
      {HKEY_CLASSES_ROOT, clsid, L"InfoTip", L"Your Orvashow lessons"},
      {HKEY_CLASSES_ROOT, clsid, L"LocalizedString", L"Orvashow"},
      {HKEY_CLASSES_ROOT, clsid, L"System.ItemAuthors", L"Brevanta"},
      {HKEY_CLASSES_ROOT, clsid, L"TileInfo", L"prop:System.ItemAuthors"},
      {HKEY_CLASSES_ROOT, clsid + L"\\DefaultIcon", nullptr, target + L", 0"},
      {HKEY_CLASSES_ROOT, clsid + L"\\Shell\\Open\\Command", nullptr, target},
      {HKEY_CURRENT_USER, L"Software\\Brevanta\\Orvashow", L"Path", m_executable},
      {HKEY_CURRENT_USER, L"Software\\Brevanta\\Orvashow", L"valname", L"Orvashow"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Value(c.root, c.key, c.name), c.value)
        << Name(c.root) << "\\" << win::ToUtf8(c.key) << " " << (c.name ? win::ToUtf8(c.name) : "(default)");
  }
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, L".ppt\\Pavlet\\ShellNew")) << "no office 12: the entry is for .pptx";
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, nameSpace));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, nameSpace));

  HKEY folder = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, (clsid + L"\\ShellFolder").c_str(), 0, KEY_READ, &folder), ERROR_SUCCESS);
  DWORD attributes = 7, type = 0, size = sizeof attributes;
  EXPECT_EQ(RegQueryValueEx(folder, L"Attributes", nullptr, &type, reinterpret_cast<BYTE*>(&attributes), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(attributes, 0u);
  RegCloseKey(folder);
}

TEST_F(ShellRegistrationTest, RegistrationsOfOthersAreTakenOverOrKeptAsEachOperationSays) {
  const std::wstring pptxChoice = std::wstring(kFileExts) + L".pptx\\UserChoice";
  const std::wstring zvpxChoice = std::wstring(kFileExts) + L".zvpx\\UserChoice";
  Write(HKEY_CLASSES_ROOT, L"zezudovudiza\\Shell\\Open\\Command", nullptr, L"\"/opt/other\" \"%1\"");
  Write(HKEY_CLASSES_ROOT, L"Outlook.URL.feed\\Shell\\Open\\Command", nullptr, L"mine: " + m_executable);
  Write(HKEY_CURRENT_USER, std::wstring(kFileExts) + L".pptx\\OpenWithList", L"a", L"Other.exe");
  Write(HKEY_CURRENT_USER, pptxChoice, L"Progid", L"applications\\pavlet");
  Write(HKEY_CURRENT_USER, zvpxChoice, L"Progid", L"applications\\pavlet");
  // A choice with a subkey cannot be deleted, as a protected one cannot: its value is then compared.
  Write(HKEY_CURRENT_USER, pptxChoice + L"\\Hash", nullptr, L"");
  Write(HKEY_CURRENT_USER, zvpxChoice + L"\\Hash", nullptr, L"");

  RegisterUrlProtocols();
  EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L"zezudovudiza\\Shell\\Open\\Command"), m_command) << "another program's";
  EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L"Outlook.URL.feed\\Shell\\Open\\Command"), L"mine: " + m_executable)
      << "a command naming this program is left as it is";

  RegisterPresentationOpeners();
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::wstring(kFileExts) + L".pptx\\OpenWithList"));
  EXPECT_EQ(Value(HKEY_CURRENT_USER, pptxChoice, L"Progid"), L"applications\\pavlet")
      << "the openers' choice ignores letter case";
  RegisterOpenWith(L".zvpx");
  EXPECT_EQ(Value(HKEY_CURRENT_USER, zvpxChoice, L"Progid"), L"Applications\\Pavlet")
      << "Open-With compares the choice exactly";
}

TEST_F(ShellRegistrationTest, TheDeckhostModeLeavesThePresentationTypesToTheirOpener) {
  Write(HKEY_CLASSES_ROOT, L".pptx", nullptr, L"PowerPoint.Show.12");
  ASSERT_TRUE(GetAppSettings()->WriteString(setting::kOpenMode, L"Deckhost"));
  RegisterPresentationOpeners();
  RegisterOpenWith(L".zvpx");
  RegisterOpenWith(L".odp");
  EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".pptx"), L"PowerPoint.Show.12");
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, L".ppt"));
  EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".zvpx"), L"Pavlet");
  EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".odp"), L"Pavlet");

  ASSERT_TRUE(GetAppSettings()->WriteString(setting::kOpenMode, L"deckhost"));
  RegisterPresentationOpeners();
  EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".pptx"), L"Pavlet") << "the mode word is compared in its exact case";
}

TEST_F(ShellRegistrationTest, TheOfficeVersionIsTheNumberAfterTheLastDotAndPlacesTheNewDocumentEntry) {
  EXPECT_EQ(GetExcelMajorVersion(), -1) << "no office";
  Write(HKEY_CLASSES_ROOT, L"Excel.Application", nullptr, L"Microsoft Excel Application");
  EXPECT_EQ(GetExcelMajorVersion(), -1) << "no CurVer";
  struct Case {
    const wchar_t* curVer;
    int version;
  } cases[] = {{L"Excel.Application.16", 16}, {L"Excel.Application.12", 12}, {L"Excel.Application", -1},
               {L"Excel.Application.x", -1}};
  for (const Case& c : cases) {
    Write(HKEY_CLASSES_ROOT, L"Excel.Application\\CurVer", nullptr, c.curVer);
    EXPECT_EQ(GetExcelMajorVersion(), c.version) << win::ToUtf8(c.curVer);
  }
  Write(HKEY_CLASSES_ROOT, L"Excel.Application\\CurVer", nullptr, L"Excel.Application.12");
  Write(HKEY_CLASSES_ROOT, L".ppt\\Pavlet\\ShellNew", L"Stale", L"1");
  RegisterPresentationOpeners();
  EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".ppt\\Pavlet\\ShellNew", L"NullFile"), L"");
  EXPECT_EQ(Value(HKEY_CLASSES_ROOT, L".ppt\\Pavlet\\ShellNew", L"Stale"), std::nullopt) << "made anew";
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, L".pptx\\Pavlet\\ShellNew"));
}

TEST_F(ShellRegistrationTest, ClassesRootValuesCompareWithoutCaseAndOpenCommandsByTheProgramPath) {
  Write(HKEY_CLASSES_ROOT, L".ppt", nullptr, L"PAVLET");
  Write(HKEY_CLASSES_ROOT, L"Pavlet\\Shell\\Open\\Command", nullptr, m_command);
  Write(HKEY_CLASSES_ROOT, L"Other\\Shell\\Open\\Command", nullptr, L"\"/usr/bin/other\" \"%1\"");
  EXPECT_EQ(ReadClassesRootValue(L".ppt", L"Pavlet"), 1);
  EXPECT_EQ(ReadClassesRootValue(L".ppt", L"Pavle"), 0);
  EXPECT_EQ(ReadClassesRootValue(L".none", L""), 0) << "a key that does not open";
  EXPECT_TRUE(IsRegisteredOpenCommand(L"Pavlet\\Shell\\Open\\Command"));
  EXPECT_FALSE(IsRegisteredOpenCommand(L"Other\\Shell\\Open\\Command"));
  EXPECT_FALSE(IsRegisteredOpenCommand(L"Missing\\Shell\\Open\\Command"));

  DWORD number = 12;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, L".dword", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueEx(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegCloseKey(key);
  EXPECT_EQ(ReadClassesRootValue(L".dword", L""), 0) << "a value of the wrong type is no text";
}

TEST_F(ShellRegistrationTest, TheUninstallEntryGetsTheWholeVersionOnlyWhenItExists) {
  const std::wstring entry = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvashow";
  WriteUninstallVersion();
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, entry));
  Write(HKEY_LOCAL_MACHINE, entry, L"DisplayName", L"Orvashow");
  WriteUninstallVersion();
  EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, entry, L"DisplayVersion"), GetAppSettings()->GetVersionString());
}

class ContextMenuTest : public ShellRegistrationTest {
 protected:
  void SetUp() override {
    ShellRegistrationTest::SetUp();
    std::filesystem::create_directories(Root() / "system");
    CopyProgram(RunFolder() / "regsvr32", Root() / "system" / "regsvr32");
    const char* path = std::getenv("PATH");
    m_path = path ? path : "";
    setenv("PATH", ((Root() / "system").string() + ":" + m_path).c_str(), 1);
    std::filesystem::create_directories(Qelmenu());
    std::ofstream(Qelmenu() / "Menuvex64.dll") << "extension 2";
  }
  void TearDown() override {
    setenv("PATH", m_path.c_str(), 1);
    ShellRegistrationTest::TearDown();
  }
  std::filesystem::path Qelmenu() const { return Home() / "bin" / "Qelmenu"; }
  std::vector<std::vector<std::string>> Runs(size_t expected) {
    EXPECT_TRUE(PumpMessagesUntil([&] { return RecordsOf("regsvr32").size() >= expected; }));
    std::vector<std::vector<std::string>> runs;
    for (const auto& record : RecordsOf("regsvr32")) {
      std::vector<std::string> args;
      for (size_t i = 1; i < record["argv"].size(); ++i) args.push_back(record["argv"][Json::ArrayIndex(i)].asString());
      runs.push_back(args);
    }
    return runs;
  }
  std::string m_path;
};

TEST_F(ContextMenuTest, TheShippedExtensionIsCopiedAndRegisteredAndAChangedCopyIsPutAside) {
  const std::string used = (Qelmenu() / "Menuvex64_used.dll").string();
  std::ofstream(used) << "extension 1";
  RefreshContextMenuExtension();
  std::ifstream copy(used);
  std::string text;
  std::getline(copy, text);
  EXPECT_EQ(text, "extension 2");
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(Qelmenu() / "temp")) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::regex_match(aside[0].filename().string(), std::regex(R"(Menuvex64\d{14}\.dll)")))
      << aside[0];
  EXPECT_EQ(Runs(2), (std::vector<std::vector<std::string>>{{"/s", "-u", used}, {"/s", used}}));

  RefreshContextMenuExtension();
  EXPECT_FALSE(std::filesystem::exists(Qelmenu() / "temp")) << "the next start deletes what was put aside";
  EXPECT_EQ(Runs(4).size(), 4u) << "an equal copy is registered again";
}

TEST_F(ContextMenuTest, AMissingLibraryIsNotRegistered) {
  EXPECT_EQ(RegisterContextMenuExtension(win::FromUtf8((Qelmenu() / "Missing.dll").string())), 0);
  EXPECT_TRUE(RecordsOf("regsvr32").empty());
}

}  // namespace
}  // namespace orva::test
