/*
 * Checks a Windows-style registry that is kept in files, from the error codes and sizes of single
 * calls up to what survives on disk. Keys are made and text values written and read through the
 * fixture's helpers, while the calls under test are made directly where their codes or sizes
 * matter. The later tests share one key with a second process, which writes to it, is killed while
 * writing, or follows a damaged line. This process then reads through a handle opened earlier, so
 * a read must reflect the file as it is now.
 */
#include <cstring>
#include <fstream>
#include <sstream>
#include <cwchar>
#include <string>

#include "platform/win/clock.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/wait.h"
#include "tests/platform/win/kernel_peer.h"
#include "tests/support/program_folder.h"
#include "tests/support/scoped_environment.h"

namespace orva::test {
namespace {

constexpr wchar_t kProgramKey[] = L"Software\\Brevanta\\Orvashow";

class RegistryTest : public ProgramFolderTest {
 protected:
  // A failure is recorded but does not stop the test, and the handle returned is then null. The
  // caller closes the key.
  HKEY Create(HKEY root, const wchar_t* path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
  // The size is in bytes and normally counts the terminator: "old" is stored as 4 *
  // sizeof(wchar_t) bytes, or 3 * sizeof(wchar_t) with withTerminator false.
  static LONG SetText(HKEY key, const wchar_t* name, const std::wstring& text, bool withTerminator = true) {
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>((text.size() + (withTerminator ? 1 : 0)) * sizeof(wchar_t)));
  }
  // Any failing query gives "<missing>", so a test can tell an absent value from an empty text.
  // Text longer than the 260-character buffer fails the same way; longer values need a direct
  // query.
  static std::wstring Text(HKEY key, const wchar_t* name) {
    wchar_t buffer[260] = {};
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
      return L"<missing>";
    }
    return buffer;
  }
};

TEST_F(RegistryTest, ValuesReadBackWithTheirTypesAndSizes) {
  HKEY key = Create(HKEY_CLASSES_ROOT, L"Pavlet");
  ASSERT_EQ(SetText(key, L"URL Protocol", L""), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, nullptr, L"Orvashow lesson"), ERROR_SUCCESS);
  DWORD id = 2147483646;
  ASSERT_EQ(RegSetValueEx(key, L"PPTID", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&id), sizeof(id)), ERROR_SUCCESS);

  EXPECT_EQ(Text(key, L""), L"Orvashow lesson") << "null and empty name are the default value";
  EXPECT_EQ(Text(key, L"url protocol"), L"") << "value names ignore case";

  DWORD type = 0;
  DWORD read = 0;
  DWORD size = sizeof(read);
  ASSERT_EQ(RegQueryValueEx(key, L"PPTID", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(read, id);
  EXPECT_EQ(size, sizeof(DWORD));

  // Asking for the size first, then a buffer that is too small.
  size = 0;
  // With no buffer the call succeeds and only reports the size. "Orvashow lesson" has 15
  // characters, so 16 * sizeof(wchar_t) bytes with the terminator.
  ASSERT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, (std::wcslen(L"Orvashow lesson") + 1) * sizeof(wchar_t));
  wchar_t small[4];
  DWORD smallSize = sizeof(small);
  // Room for 4 characters where 16 are needed: the call fails, yet still puts the full size in
  // smallSize so that a caller can allocate and retry.
  EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(small), &smallSize),
            ERROR_MORE_DATA);
  EXPECT_EQ(smallSize, size);
  EXPECT_EQ(RegQueryValueEx(key, L"absent", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, TextStoredWithoutTerminatorKeepsItsCountAndReadsTerminated) {
  HKEY key = Create(HKEY_CLASSES_ROOT, L"Pavlet");
  ASSERT_EQ(SetText(key, L"mainHwnd", L"1234", false), ERROR_SUCCESS);
  wchar_t buffer[16];
  // The filler proves that the read itself adds the terminator. Without one after "1234", the
  // comparison below would run on into the # characters.
  std::wmemset(buffer, L'#', 16);
  DWORD size = sizeof(buffer);
  ASSERT_EQ(RegQueryValueEx(key, L"mainHwnd", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_SUCCESS);
  // The reported size stays at the 4 characters stored; the added terminator is not counted.
  EXPECT_EQ(size, 4 * sizeof(wchar_t));
  EXPECT_STREQ(buffer, L"1234");
  RegCloseKey(key);
}

TEST_F(RegistryTest, KeyNamesIgnoreCaseKeepTheirSpellingAndListInOrder) {
  HKEY classes = Create(HKEY_CLASSES_ROOT, L".pptx");
  DWORD disposition = 0;
  HKEY same = nullptr;
  // The other spelling must reach the key made above, which the disposition tells apart from
  // creating a second one.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, L".PPTX", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &same, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  for (const wchar_t* name : {L"Shell", L"DefaultIcon", L"pavlet"}) {
    // Closing the handle leaves the key in place, so the listing below still finds all three.
    RegCloseKey(Create(classes, name));
  }
  std::wstring names;
  wchar_t name[64];
  for (DWORD i = 0; RegEnumKey(classes, i, name, 64) == ERROR_SUCCESS; ++i) {
    names += std::wstring(name) + L";";
  }
  // The order ignores case. By plain character codes "Shell" would come before "pavlet", since
  // capitals sort first.
  EXPECT_EQ(names, L"DefaultIcon;pavlet;Shell;");
  EXPECT_EQ(RegEnumKey(classes, 3, name, 64), ERROR_NO_MORE_ITEMS);
  // The first name, "DefaultIcon", needs 12 characters with its terminator and does not fit in 5.
  EXPECT_EQ(RegEnumKey(classes, 0, name, 5), ERROR_MORE_DATA);

  HKEY root = nullptr;
  // A null path opens the root itself, under a handle of its own that has to be closed.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &root), ERROR_SUCCESS);
  // On the way in the length is the buffer's room in characters; on the way out it is the name's
  // length without the terminator, 5 for ".pptx".
  DWORD length = 64;
  ASSERT_EQ(RegEnumKeyEx(root, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, L".pptx") << "the spelling it was created with";
  EXPECT_EQ(length, 5u);
  RegCloseKey(root);
  RegCloseKey(same);
  RegCloseKey(classes);
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
  // This handle stays open throughout, so that the test can see what it does once its key has been
  // deleted.
  HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Classes\\Applications\\Pavlet\\shell\\open\\command");
  SetText(key, L"x", L"y");
  EXPECT_EQ(RegDeleteValue(key, L"X"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(key, L"x"), ERROR_FILE_NOT_FOUND);

  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"Software\\Classes\\Applications\\Pavlet"), ERROR_ACCESS_DENIED)
      << "a key with subkeys needs the recursive delete";
  EXPECT_EQ(SHDeleteKey(HKEY_CURRENT_USER, L"software\\classes\\applications\\pavlet"), ERROR_SUCCESS);
  // The open handle outlives the key but can no longer write, and the write must not bring the key
  // back, as the failed open below confirms.
  EXPECT_EQ(SetText(key, L"x", L"y"), ERROR_KEY_DELETED);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Classes\\Applications\\Pavlet", 0, KEY_READ, &gone),
            ERROR_FILE_NOT_FOUND);
  // The recursive delete took "Pavlet" and what was under it but left its parent, now without
  // subkeys, so the plain delete succeeds once.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"Software\\Classes\\Applications"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"Software\\Classes\\Applications"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, AccessAndPathsAreChecked) {
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"));
  HKEY readOnly = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0,
                         KEY_READ | KEY_WOW64_64KEY, &readOnly),
            ERROR_SUCCESS);
  EXPECT_EQ(SetText(readOnly, L"Qomolangma", L"Qomolangma-UchenSutung.ttf"), ERROR_ACCESS_DENIED);
  // The rights asked for bind the handle even for its creator: without the query right, asking for
  // a mere size is refused.
  HKEY writeOnly = Create(HKEY_LOCAL_MACHINE, L"SOFTWARE", KEY_SET_VALUE);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(writeOnly, L"x", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  HKEY bad = nullptr;
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"\\SOFTWARE", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &bad, nullptr),
            ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, L""), ERROR_ACCESS_DENIED) << "a root is never deleted";
  RegCloseKey(readOnly);
  RegCloseKey(writeOnly);
}

// The shared temporary folder is no home: another user could plant or read the tree there.
TEST_F(RegistryTest, WithoutAHomeOrANamedFolderTheRegistryIsRefused) {
  CScopedEnvironment environment;
  for (const char* name : {"ORVASHOW_REGISTRY", "XDG_DATA_HOME", "HOME"}) environment.Set(name, nullptr);
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kProgramKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  environment.Set("HOME", Home().c_str());
  // The same create succeeds as soon as HOME is set, so the earlier refusal is not remembered.
  RegCloseKey(Create(HKEY_CURRENT_USER, kProgramKey));
  EXPECT_TRUE(std::filesystem::exists(Home() / ".local" / "share" / "orvashow" / "registry"));
}

TEST_F(RegistryTest, ValuesWrittenByAnotherProcessAreRead) {
  HKEY key = Create(HKEY_CURRENT_USER, kProgramKey);
  SetText(key, L"Path", L"old");
  // Reading the old text first matters: a copy kept in this process would now hold "old" and show
  // up in the read after the peer's write.
  EXPECT_EQ(Text(key, L"Path"), L"old");
  ASSERT_EQ(RunPeer({L"set-registry", kProgramKey, L"Path", L"C:\\Program Files\\Orvashow\\Orvashow.exe"}), 0u);
  EXPECT_EQ(Text(key, L"Path"), L"C:\\Program Files\\Orvashow\\Orvashow.exe");
  RegCloseKey(key);
}

TEST_F(RegistryTest, AWriterKilledMidWriteLeavesThePreviousTreeReadable) {
  HKEY key = Create(HKEY_CURRENT_USER, kProgramKey);
  ASSERT_EQ(SetText(key, L"valname", L"Orvashow"), ERROR_SUCCESS);
  // Different delays let the kill land at different points of the peer's writing.
  for (DWORD delay : {0u, 1u, 3u, 7u, 15u}) {
    CReadySignal ready(L"churn-ready");
    HANDLE writer = StartPeer({L"churn-registry", kProgramKey, L"churn-ready"});
    ASSERT_TRUE(ready.Wait());
    Sleep(delay);
    TerminateProcess(writer, 9);
    // The peer must have ended before the tree is read, or it could still be writing during the
    // checks.
    WaitForSingleObject(writer, 5000);
    CloseHandle(writer);
    EXPECT_EQ(Text(key, L"valname"), L"Orvashow") << "after a kill " << delay << " ms in";
    EXPECT_EQ(SetText(key, L"after", std::to_wstring(delay)), ERROR_SUCCESS) << "the tree can still be written";
  }
  RegCloseKey(key);
}

TEST_F(RegistryTest, ALineCutShortIsNeverReadAndTheNextWriterDropsIt) {
  HKEY key = Create(HKEY_CURRENT_USER, kProgramKey);
  ASSERT_EQ(SetText(key, L"Path", L"kept"), ERROR_SUCCESS);
  std::filesystem::path file = Root() / "registry" / "HKEY_CURRENT_USER.reg";
  // The text has no line end, like a write that stopped halfway. The temporary stream closes at
  // the end of the statement, so the fragment is in the file before the next read.
  std::ofstream(file, std::ios::app) << "value =Path 1 =torn";

  EXPECT_EQ(Text(key, L"Path"), L"kept");
  ASSERT_EQ(RunPeer({L"set-registry", kProgramKey, L"valname", L"Orvashow"}), 0u);
  EXPECT_EQ(Text(key, L"valname"), L"Orvashow");
  EXPECT_EQ(Text(key, L"Path"), L"kept");
  // Reading the raw file shows that the peer's write removed the fragment, not merely that readers
  // skip it.
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str().find("torn"), std::string::npos);
  RegCloseKey(key);
}

TEST_F(RegistryTest, ManyRewritesKeepTheFileSmallAndReadableElsewhere) {
  HKEY key = Create(HKEY_CURRENT_USER, kProgramKey);
  // The filler makes growth visible: 300 rounds of over 1000 characters come to more than 300,000
  // bytes, above the limit of 262,144, so a file that kept every round would fail.
  std::wstring filler(1000, L'x');
  for (int round = 0; round < 300; ++round) {
    ASSERT_EQ(SetText(key, L"Progress", filler + std::to_wstring(round)), ERROR_SUCCESS);
  }
  EXPECT_LT(std::filesystem::file_size(Root() / "registry" / "HKEY_CURRENT_USER.reg"), 256u * 1024);
  ASSERT_EQ(RunPeer({L"set-registry", kProgramKey, L"valname", L"Orvashow"}), 0u);
  EXPECT_EQ(Text(key, L"valname"), L"Orvashow");
  // The last text has 1003 characters, too many for the buffer in Text, so it is queried directly.
  wchar_t buffer[1100];
  DWORD size = sizeof(buffer);
  ASSERT_EQ(RegQueryValueEx(key, L"Progress", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(buffer), filler + L"299");
  RegCloseKey(key);
}

}  // namespace
}  // namespace orva::test
