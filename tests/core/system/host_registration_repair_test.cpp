#include "core/system/host_registration_repair.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/support/program_folder.h"

namespace {

constexpr wchar_t kPptLib[] = L"TypeLib\\{91493440-5A91-11CF-8700-00AA0060263B}";
constexpr wchar_t kMsoLib[] = L"TypeLib\\{2DF8D04C-5BFA-101B-BDE5-00AA0044DE52}";

void CreateKey(HKEY root, const std::wstring& path, const std::wstring& value = L"") {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  if (!value.empty()) {
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

std::optional<std::wstring> ValueOf(HKEY root, const std::wstring& path, const wchar_t* name = nullptr) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  wchar_t buffer[600] = {};
  DWORD size = sizeof buffer - sizeof(wchar_t);
  LONG result = RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? std::optional<std::wstring>(buffer) : std::nullopt;
}

std::set<std::wstring> SubkeysOf(HKEY root, const std::wstring& path) {
  std::set<std::wstring> names;
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  wchar_t name[260];
  for (DWORD i = 0; RegEnumKey(key, i, name, 260) == ERROR_SUCCESS; ++i) names.insert(name);
  RegCloseKey(key);
  return names;
}

class RegistrationRepairTest : public orva::test::ProgramFolderTest {
 protected:
  SRepairHost Host() {
    SRepairHost host;
    host.readFixFlag = [this](const wchar_t* key) { return flags[key]; };
    host.setFixFlag = [this](const wchar_t* key) { return flags[key] = true; };
    host.runningPowerPointPath = [this] { return runningPath; };
    host.openHelpPage = [this](const std::wstring& page) { pages.push_back(page); };
    return host;
  }
  std::map<std::wstring, bool> flags;
  std::optional<std::wstring> runningPath;
  std::vector<std::wstring> pages;
};

TEST_F(RegistrationRepairTest, PowerPointPathsGiveFolderAndVersion) {
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
    int version;
  } cases[] = {
      {L"C:\\PROGRAM FILES\\MICROSOFT OFFICE\\OFFICE14\\POWERPNT.EXE,1", L"C:\\PROGRAM FILES\\MICROSOFT OFFICE\\OFFICE14", 14},
      {L"C:\\Office\\Root\\OFFICE16\\POWERPNT.EXE", L"C:\\Office\\Root\\OFFICE16", 16},
      {L"C:\\X\\OFFICE\\POWERPNT.EXE", L"C:\\X\\OFFICE", 0},
      {L"C:\\X\\Office16\\POWERPNT.EXE", nullptr, 0},  // the search is case-sensitive
      {L"C:\\X\\OFFICE16\\powerpnt.exe", nullptr, 0},
  };
  for (const auto& c : cases) {
    std::optional<SPowerPointLocation> found = ParsePowerPointPath(c.path);
    ASSERT_EQ(found.has_value(), c.folder != nullptr) << c.path;
    if (found) {
      EXPECT_EQ(found->folder, c.folder);
      EXPECT_EQ(found->officeVersion, c.version);
    }
  }
}

TEST_F(RegistrationRepairTest, SubkeysFromTheLowestNameUpAreDeleted) {
  for (const wchar_t* name : {L"2.8", L"2.9", L"2.A", L"2.b"}) CreateKey(HKEY_CLASSES_ROOT, std::wstring(L"T\\") + name + L"\\0");
  EXPECT_TRUE(DeleteRegistrySubkeysFrom(HKEY_CLASSES_ROOT, L"T", L"2.a"));
  EXPECT_EQ(SubkeysOf(HKEY_CLASSES_ROOT, L"T"), (std::set<std::wstring>{L"2.8", L"2.9"}));
  EXPECT_FALSE(DeleteRegistrySubkeysFrom(HKEY_CLASSES_ROOT, L"Missing", L"2.a"));
}

TEST_F(RegistrationRepairTest, RepairFromTheRegisteredIconRewritesTheVersionsKeys) {
  CreateKey(HKEY_CLASSES_ROOT, L"PowerPoint\\DefaultIcon", L"C:\\Program Files\\Microsoft Office\\Office14\\POWERPNT.EXE,1");
  runningPath = L"C:\\Program Files\\Microsoft Office\\Office14\\POWERPNT.EXE";  // mixed case: not recognised
  for (const wchar_t* name : {L"2.8", L"2.9", L"2.A", L"2.b"}) {
    CreateKey(HKEY_CLASSES_ROOT, std::wstring(kPptLib) + L"\\" + name + L"\\0\\win32", L"old");
  }
  CreateKey(HKEY_CLASSES_ROOT, std::wstring(kMsoLib) + L"\\2.4\\0\\win32", L"kept");
  CreateKey(HKEY_CLASSES_ROOT, std::wstring(kMsoLib) + L"\\2.7\\0\\win32", L"newer");

  SRepairHost host = Host();
  bool lastKeyWrittenWhenMarked = false;
  host.setFixFlag = [&](const wchar_t* key) {
    lastKeyWrittenWhenMarked = ValueOf(HKEY_CURRENT_USER,
                                       L"SOFTWARE\\Classes\\Wow6432Node\\Interface\\"
                                       L"{000CDB10-0000-0000-C000-000000000046}\\TypeLib").has_value();
    return flags[key] = true;
  };
  ASSERT_EQ(RepairPowerPointRegistration(host), 1);
  EXPECT_TRUE(flags[L"Fixed"]);
  EXPECT_TRUE(lastKeyWrittenWhenMarked) << "the repair is marked done only after its last key";
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(SubkeysOf(HKEY_CLASSES_ROOT, kPptLib), (std::set<std::wstring>{L"2.8", L"2.9", L"2.a"}));
  EXPECT_EQ(SubkeysOf(HKEY_CLASSES_ROOT, kMsoLib), (std::set<std::wstring>{L"2.4", L"2.5"}));
  const std::wstring folder = L"C:\\PROGRAM FILES\\MICROSOFT OFFICE\\OFFICE14";
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (const wchar_t* platform : {L"win32", L"win64"}) {
      EXPECT_EQ(ValueOf(root, std::wstring(L"SOFTWARE\\Classes\\") + kPptLib + L"\\2.a\\0\\" + platform), folder + L"\\DARIZ.OLB");
    }
  }
  EXPECT_EQ(ValueOf(HKEY_CLASSES_ROOT, std::wstring(kMsoLib) + L"\\2.5\\0\\win32"),
            L"C:\\Program Files (x86)\\Common Files\\Microsoft Shared\\OFFICE14\\MSO.DLL");
  EXPECT_EQ(ValueOf(HKEY_CLASSES_ROOT, std::wstring(kMsoLib) + L"\\2.5\\0\\win64"),
            L"C:\\Program Files\\Common Files\\Microsoft Shared\\OFFICE14\\MSO.DLL");
  const struct {
    HKEY root;
    std::wstring key;
    const wchar_t* library;
    const wchar_t* version;
  } interfaces[] = {
      {HKEY_CLASSES_ROOT, L"Interface\\{91493442-5A91-11CF-8700-00AA0060263B}", L"{91493440-5A91-11CF-8700-00AA0060263B}", L"2.a"},
      {HKEY_CURRENT_USER, L"SOFTWARE\\Classes\\Wow6432Node\\Interface\\{914934F9-5A91-11CF-8700-00AA0060263B}",
       L"{91493440-5A91-11CF-8700-00AA0060263B}", L"2.a"},
      {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Interface\\{000CDB10-0000-0000-C000-000000000046}",
       L"{2DF8D04C-5BFA-101B-BDE5-00AA0044DE52}", L"2.5"},
  };
  for (const auto& i : interfaces) {
    EXPECT_EQ(ValueOf(i.root, i.key + L"\\ProxyStubClsid32"), L"{00020424-0000-0000-C000-000000000046}") << i.key;
    EXPECT_EQ(ValueOf(i.root, i.key + L"\\TypeLib"), i.library) << i.key;
    EXPECT_EQ(ValueOf(i.root, i.key + L"\\TypeLib", L"Version"), i.version) << i.key;
  }
  EXPECT_EQ(SubkeysOf(HKEY_CLASSES_ROOT, L"Interface").size(), 184u + 375u);
}

TEST_F(RegistrationRepairTest, Office16On32BitSystemsWritesNoWin64KeysButStillTheWowInterfaces) {
  runningPath = L"C:\\Program Files\\Microsoft Office\\root\\OFFICE16\\POWERPNT.EXE";
  SRepairHost host = Host();
  host.is64BitSystem = false;
  ASSERT_EQ(RepairPowerPointRegistration(host), 1);
  EXPECT_EQ(SubkeysOf(HKEY_CLASSES_ROOT, std::wstring(kPptLib) + L"\\2.c\\0"), (std::set<std::wstring>{L"win32"}));
  EXPECT_EQ(ValueOf(HKEY_CLASSES_ROOT, std::wstring(kMsoLib) + L"\\2.8\\0\\win32"),
            L"C:\\Program Files\\Microsoft Office\\Root\\VFS\\ProgramFilesCommonX64\\Microsoft Shared\\OFFICE16\\MSO.DLL");
  EXPECT_TRUE(ValueOf(HKEY_CLASSES_ROOT, L"Wow6432Node\\Interface\\{91493442-5A91-11CF-8700-00AA0060263B}\\TypeLib"));
}

TEST_F(RegistrationRepairTest, FlagsNotFoundAndUnsupportedVersions) {
  flags[L"Fixed"] = true;
  EXPECT_EQ(RepairPowerPointRegistration(Host()), 1);
  EXPECT_TRUE(SubkeysOf(HKEY_CLASSES_ROOT, L"").empty()) << "nothing written when already fixed";
  flags.clear();
  EXPECT_EQ(RepairPowerPointRegistration(Host()), 0);
  runningPath = L"C:\\Office\\OFFICE11\\POWERPNT.EXE";
  EXPECT_EQ(RepairPowerPointRegistration(Host()), 0);
  EXPECT_EQ(pages, (std::vector<std::wstring>{L"/prompt", L"/prompt2"}));
  EXPECT_FALSE(flags[L"Fixed"]) << "a repair that did not run is tried again";
}

}  // namespace
