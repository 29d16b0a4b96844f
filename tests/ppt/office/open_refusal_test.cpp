// Opening a file the office cannot take, over a lesson with unsaved changes,
// through the manager's open command as the frame sends it: each is refused
// before anything is closed, so the lesson stays open with its changes; a
// sound presentation on a path with blanks and Chinese still opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/ppt/office/office_fixture.h"
#include "tests/ppt/open_command.h"
#include "tests/ppt/picture_files.h"

namespace orva::test {
namespace {

const fs::path kDecks = ORVA_DECKS_DIR;

struct SBadFile {
  const char* what;
  std::function<fs::path(const fs::path& folder)> make;
};

fs::path Truncated(const fs::path& folder, const fs::path& name) {
  fs::create_directories((folder / name).parent_path());
  fs::copy_file(kDecks / "lesson.pptx", folder / name);
  fs::resize_file(folder / name, fs::file_size(kDecks / "lesson.pptx") / 2);
  return folder / name;
}

const SBadFile kBadFiles[] = {
    {"an empty file", [](auto& f) { std::ofstream(f / "empty.pptx"); return f / "empty.pptx"; }},
    {"a presentation cut short", [](auto& f) { return Truncated(f, "cut.pptx"); }},
    {"a picture renamed", [](auto& f) { WritePicture(f / "photo.pptx", 16, 16, 0xFF2060A0); return f / "photo.pptx"; }},
    {"locked by another user",
     [](auto& f) {
       fs::copy_file(kDecks / "lesson.pptx", f / "shared.pptx");
       std::ofstream(f / ".~lock.shared.pptx#") << "Colleague,colleague,staff-room,16.12.2026 08:00,file:///x;";
       return f / "shared.pptx";
     }},
    {"cut short on a path with blanks and Chinese", [](auto& f) { return Truncated(f, "课件 第一课/残缺 的课.pptx"); }},
};

class OpenRefusalTest : public OfficeDocumentTest {
 protected:
  int Open(const fs::path& path) { return RunOpenCommand(*m_manager, *m_controller, path); }
};

TEST_F(OpenRefusalTest, EachBadFileLeavesTheChangedLessonOpenAndASoundOneOpens) {
  MakeManager();
  UNO::IUNOUIDocument* lesson = CurrentDocument();
  const std::wstring key = lesson->GetKey();
  lesson->SetModified(true);
  const fs::path folder = Home() / "files";
  fs::create_directories(folder);

  for (const SBadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.what);
    EXPECT_EQ(Open(bad.make(folder)), 0);
    ASSERT_NE(CurrentDocument(), nullptr);
    EXPECT_EQ(std::wstring(CurrentDocument()->GetKey()), key) << "the lesson is still the program's document";
    EXPECT_TRUE(CurrentDocument()->IsModified()) << "its changes are still there";
    EXPECT_EQ(m_controller->CountOpenPresentations(), 1);
  }

  const fs::path sound = folder / "课件 第二课" / "新 的课.pptx";
  fs::create_directories(sound.parent_path());
  fs::copy_file(kDecks / "lesson.pptx", sound);
  CurrentDocument()->SetModified(false);
  EXPECT_EQ(Open(sound), 1);
  ASSERT_NE(CurrentDocument(), nullptr);
  EXPECT_NE(std::wstring(CurrentDocument()->GetKey()), key);
  EXPECT_EQ(m_controller->GetSlideCount(), 3);
}

}  // namespace
}  // namespace orva::test
