/*
 * Loads a probe library through the Windows calls and checks what comes back for names, exports,
 * module paths and failures. The first test follows one module from load to release, so its steps
 * depend on their order; the second asks for libraries that cannot be found.
 */
#include <gtest/gtest.h>

#include <cwchar>

#include "platform/win/dynamic_library.h"
#include "platform/win/last_error.h"
#include "platform/win/utf8.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

TEST(DynamicLibraryTest, LoadsAStandInByItsWindowsNameAndFindsItsExport) {
  // The backslash, the missing "lib" and the upper-case ending must all be translated to reach
  // libOrvaProbe.so, the path reported below.
  std::wstring windowsName = win::FromUtf8(ToolsFolder().string()) + L"\\OrvaProbe.DLL";
  HMODULE module = LoadLibraryEx(windowsName.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(module, nullptr) << GetLastError();
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "OrvaProbeAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

  wchar_t path[260];
  DWORD length = GetModuleFileName(module, path, 260);
  EXPECT_EQ(win::ToUtf8(path), (ToolsFolder() / "libOrvaProbe.so").string());
  EXPECT_EQ(length, std::wcslen(path));
  wchar_t tiny[4];
  // Three characters and a terminator fit. The result is the full buffer size, not 3, which tells
  // a cut path from a whole one.
  EXPECT_EQ(GetModuleFileName(module, tiny, 4), 4u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::wcslen(tiny), 3u);

  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_FALSE(FreeLibrary(module)) << "freed once per load";
  EXPECT_EQ(GetProcAddress(module, "OrvaProbeAnswer"), nullptr);
}

TEST(DynamicLibraryTest, MissingLibrariesFail) {
  for (const wchar_t* name : {L"Iphlpapi.dll", L"bthprops.cpl", L"bin\\Lessoria\\ZvCefLib.dll"}) {
    EXPECT_EQ(LoadLibrary(name), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  }
  wchar_t path[260];
  EXPECT_GT(GetModuleFileName(nullptr, path, 260), 0u) << "the executable itself";
}

}  // namespace
}  // namespace orva::test
