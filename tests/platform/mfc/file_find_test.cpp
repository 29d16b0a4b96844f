/*
 * Checks file searching with Windows-style patterns against a real folder holding four small files
 * and one subfolder. The fixture builds that folder afresh for each test, and the tests walk it
 * with FindFile followed by repeated FindNextFile calls. They cover name matching, the details of
 * each entry and a folder that does not exist.
 */
#include "platform/mfc/file_find.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/utf8.h"
#include "tests/support/program_folder.h"

namespace {

class FileFindTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_folder = Root() / "Skins";
    std::filesystem::create_directories(m_folder / "Title");
    for (const char* name : {"close_hover.png", "Logo.PNG", "README", "list.txt"}) {
      // Five bytes each, the length expected of every file below.
      std::ofstream(m_folder / name) << "12345";
    }
  }
  // The pattern the Windows way: folder, backslash, name pattern.
  std::wstring Pattern(const wchar_t* names) const {
    return orva::win::FromUtf8(m_folder.string()) + L"\\" + names;
  }
  std::filesystem::path m_folder;
};

std::vector<std::wstring> NamesFound(const std::wstring& pattern, bool skipDots) {
  std::vector<std::wstring> names;
  CFileFind finder;
  BOOL more = finder.FindFile(pattern.c_str());
  while (more) {
    // The return value tells whether another entry follows, not whether this one is valid, so the
    // current entry is used even when it is FALSE.
    more = finder.FindNextFile();
    if (skipDots && finder.IsDots()) {
      continue;
    }
    names.emplace_back(finder.GetFileName().str());
  }
  return names;
}

TEST_F(FileFindTest, PatternsMatchTheWayWindowsNamesDo) {
  struct SCase {
    const wchar_t* pattern;
    std::vector<std::wstring> expected;
  };
  // "*.*" also takes README, which has no dot, and "*.png" ignores case. The order is compared
  // too: capitals sort before small letters.
  const SCase cases[] = {
      {L"*.*", {L"Logo.PNG", L"README", L"Title", L"close_hover.png", L"list.txt"}},
      {L"*.png", {L"Logo.PNG", L"close_hover.png"}},
      {L"????.txt", {L"list.txt"}},
      {L"*.gif", {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(orva::win::ToUtf8(c.pattern));
    EXPECT_EQ(NamesFound(Pattern(c.pattern), true), c.expected);
  }
}

TEST_F(FileFindTest, EntriesTellDotsFoldersPathsAndSizes) {
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile(Pattern(L"*.*").c_str()));
  int dots = 0;
  BOOL more = TRUE;
  while (more) {
    more = finder.FindNextFile();
    if (finder.IsDots()) {
      ++dots;
      continue;
    }
    EXPECT_EQ(finder.GetFilePath(), CString(Pattern(finder.GetFileName())));
    bool isFolder = finder.GetFileName() == L"Title";
    EXPECT_EQ(finder.IsDirectory() != FALSE, isFolder);
    EXPECT_EQ(finder.GetLength(), isFolder ? 0u : 5u);
  }
  // The entries "." and "..", which "*.*" matches as well.
  EXPECT_EQ(dots, 2);
}

TEST_F(FileFindTest, MissingFolderFindsNothing) {
  CFileFind finder;
  std::wstring pattern = orva::win::FromUtf8((Root() / "absent").string()) + L"\\*.*";
  EXPECT_FALSE(finder.FindFile(pattern.c_str()));
  // Asking for more after a failed search must fail quietly and leave the name empty.
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_TRUE(finder.GetFileName().IsEmpty());
}

}  // namespace
