// The zip library on small real archives written with minizip.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <zip.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using PptFind = int (*)(const wchar_t*, const wchar_t*);

// Loads the library from the run folder at run time and calls its one entry point through a
// function pointer, on archives made in the home folder of the case.
class ArchiveFindTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // RTLD_NOW resolves the library's functions at once, so a missing one fails here with a
    // message and not in the middle of a case.
    m_library = dlopen((RunFolder() / "bin" / "libDirudodid.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
    m_find = reinterpret_cast<PptFind>(dlsym(m_library, "PPTFind"));
    ASSERT_NE(m_find, nullptr);
  }
  void TearDown() override {
    // Null when loading failed, since TearDown runs after a failed SetUp as well.
    if (m_library) {
      dlclose(m_library);
    }
    ProgramFolderTest::TearDown();
  }

  // Every entry gets the same four bytes, so the archives of the cases differ in their entry names
  // alone.
  std::wstring MakeZip(const std::string& name, const std::vector<std::string>& entries) {
    std::filesystem::path path = Home() / name;
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    for (const std::string& entry : entries) {
      EXPECT_EQ(zipOpenNewFileInZip64(zip, entry.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 0),
                ZIP_OK);
      zipWriteInFileInZip(zip, "data", 4);
      zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return path.wstring();
  }

  void* m_library = nullptr;
  PptFind m_find = nullptr;
};

TEST_F(ArchiveFindTest, AnArchiveHoldingAPresentationIsFound) {
  // Expected 0 means found and 1 means not found. The names show the rule: letter case is ignored,
  // the last extension counts ("deck.pptx.bak" fails), a bare "ppt" has no extension, and a name
  // ending in a slash is a folder.
  struct Case {
    std::vector<std::string> entries;
    int expected;
  } cases[] = {
      {{"lesson.pptx"}, 0},
      {{"media/clip.mp4", "Lesson.PPT"}, 0},
      {{"media/clip.mp4", "slides/Lesson.PPT"}, 1},  // the unpack opens only a deck at the top
      {{"notes.txt", "deck.pptx.bak", "ppt"}, 1},
      {{"deck.pptx/", "readme.md"}, 1},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::wstring zip = MakeZip("case" + std::to_string(index++) + ".zip", c.entries);
    // The index was already raised when the file was named, so the message takes one off again.
    EXPECT_EQ(m_find(zip.c_str(), L"ppt|pptx"), c.expected) << "case " << index - 1;
  }
}

TEST_F(ArchiveFindTest, WhatIsNotAZipIsNotFound) {
  std::filesystem::create_directories(Home());
  // Begins with the two letters of a real zip signature, so a look at those alone would be fooled.
  std::ofstream(Home() / "fake.zip") << "PK but not really an archive";
  EXPECT_NE(m_find((Home() / "fake.zip").wstring().c_str(), L"ppt|pptx"), 0);
  EXPECT_NE(m_find((Home() / "missing.zip").wstring().c_str(), L"ppt|pptx"), 0);
  EXPECT_NE(m_find(nullptr, L"ppt|pptx"), 0);
  std::wstring zip = MakeZip("one.zip", {"a.pptx"});
  // This archive does hold a deck, so the refusal can come only from the empty list of extensions.
  EXPECT_NE(m_find(zip.c_str(), L""), 0);
}

}  // namespace
}  // namespace orva::test
