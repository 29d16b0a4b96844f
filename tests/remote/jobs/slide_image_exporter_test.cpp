// The slide-image exporter: the cache folder each presentation gets, where a
// resumed export starts, and the results that reach the frame window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/hash/crc32.h"
#include "tests/remote/jobs/job_fixture.h"

namespace orva::test {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

class SlideImageExporterTest : public JobQueueTest {
 protected:
  uint32_t Add(const std::wstring& file, bool resume = false, int first = -1, int last = -1) {
    return CSlideImageExporter::GetInstance()->AddJob(file, 0, 0, delegate, first, last, resume, L"jpg");
  }
  bool WaitForResults(size_t count) {
    return PumpMessagesUntil([&] { return results.size() >= count; });
  }
  std::wstring Presentation(const std::string& name, const std::string& content = "deck") {
    WriteFile(Root() / name, content);
    return FromFsPath(Root() / name);
  }
  std::vector<CSlideImageResult> results;
  CCallDelegate delegate{this, [this](void* result) { results.push_back(*static_cast<CSlideImageResult*>(result)); }};
};

TEST_F(SlideImageExporterTest, EachPresentationHasAFolderNamedForItsNameAndContent) {
  // "123456789" has the CRC-32 0xCBF43926.
  const std::wstring lesson = Presentation("Lesson.pptx", "123456789");
  EXPECT_EQ(CSlideImageExporter::GetExportFolder(lesson), SlideFolder(L"Lesson_cbf43926"));
  const std::string longName(140, 'n');
  const std::wstring cut = Presentation(longName + ".pptx", "123456789");
  EXPECT_EQ(CSlideImageExporter::GetExportFolder(cut), SlideFolder(std::wstring(130, L'n') + L"_cbf43926"));
  EXPECT_EQ(CSlideImageExporter::GetExportFolder(L"CurrentPPT"), SlideFolder(L"CurrentPPT"));
  // The presentation application reads an empty or missing file as one it cannot name.
  EXPECT_EQ(CSlideImageExporter::GetExportFolder(Presentation("empty.pptx", "")), std::nullopt);
  EXPECT_EQ(CSlideImageExporter::GetExportFolder(FromFsPath(Root() / "missing.pptx")), std::nullopt);
}

TEST_F(SlideImageExporterTest, ExistingImagesCountUpToTheFirstGap) {
  struct SCase {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    int expected;
  };
  const SCase cases[] = {
      {{"Slide_1.jpg", "Slide_2.jpg", "Slide_4.jpg"}, {}, 2},
      {{"Slide_1.jpg", "Slide_2.jpg", "Slide_3.JPG"}, {}, 3},
      {{"Slide_1.jpg", "Slide_2.jpg", "Slide_3.png"}, {}, 2},
      {{"Slide_2.jpg", "Slide_3.jpg"}, {}, 0},
      {{"Slide_2.jpg", "Slide_01.jpg", "Slide_1.jpg.bak", "notes.jpg"}, {"Slide_1.jpg"}, 0},
      {{}, {}, 0},
  };
  int index = 0;
  for (const SCase& c : cases) {
    const std::filesystem::path folder = Root() / ("case" + std::to_string(index++));
    std::filesystem::create_directories(folder);
    for (const std::string& file : c.files) WriteFile(folder / file, "x");
    for (const std::string& sub : c.folders) std::filesystem::create_directories(folder / sub);
    EXPECT_EQ(CSlideImageExporter::CountExistingSlideImages(FromFsPath(folder), L"jpg"), c.expected) << index;
  }
  EXPECT_EQ(CSlideImageExporter::CountExistingSlideImages(FromFsPath(Root() / "none"), L"jpg"), 0);
}

TEST_F(SlideImageExporterTest, AResumedExportStartsAfterTheImagesAlreadyThere) {
  const std::wstring lesson = Presentation("Lesson.pptx", "123456789");
  const std::filesystem::path folder = ToFsPath(SlideFolder(L"Lesson_cbf43926"));
  for (const char* name : {"Slide_1.jpg", "Slide_2.jpg", "Slide_4.jpg"}) WriteFile(folder / name, "old");
  const uint32_t id = Add(lesson, true);
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_EQ(Script().Calls(), std::vector<std::wstring>{L"file " + lesson + L" 2 -1 2"});
  const CSlideImageResult& result = results[0];
  EXPECT_EQ(result.id, id);
  EXPECT_EQ(result.status, kSlideImagesExported);
  EXPECT_EQ(result.file, lesson);
  EXPECT_EQ(result.folder, FromFsPath(folder));
  EXPECT_EQ(result.count, 2);  // slides 3 and 4 of 4
  EXPECT_TRUE(std::filesystem::exists(folder / "Slide_3.jpg"));
  EXPECT_EQ(CSlideImageExporter::CountExistingSlideImages(FromFsPath(folder), L"jpg"), 4);
}

TEST_F(SlideImageExporterTest, EveryJobReportsItsStatusOnceInOrder) {
  const std::wstring lesson = Presentation("Lesson.pptx");
  Add(L"");
  Add(FromFsPath(Root() / "missing.pptx"));
  Add(lesson);
  Add(L"CurrentPPT", false, 5, 5);
  ASSERT_TRUE(WaitForResults(4));
  const std::vector<std::pair<int, int>> statusAndCount = {
      {results[0].status, results[0].count},
      {results[1].status, results[1].count},
      {results[2].status, results[2].count},
      {results[3].status, results[3].count}};
  EXPECT_EQ(statusAndCount, (std::vector<std::pair<int, int>>{
                                {kSlideImageNoFile, 0}, {kSlideImageNoFolder, 0}, {kSlideImagesExported, 4}, {0, 1}}));
  EXPECT_TRUE(results[1].folder.empty());
  EXPECT_EQ(results[3].first, 5);
  EXPECT_TRUE(std::filesystem::exists(ToFsPath(SlideFolder(L"CurrentPPT")) / "Slide_5.jpg"));
  EXPECT_EQ(Script().Calls(), (std::vector<std::wstring>{L"file " + lesson + L" -1 -1 0", L"current 5 5"}));

  Script().exportFails = true;
  Add(lesson);
  ASSERT_TRUE(WaitForResults(5));
  EXPECT_EQ(results[4].status, kSlideImageExportFailed);
}

TEST_F(SlideImageExporterTest, ACancelledJobIsNeitherExportedNorReported) {
  const std::wstring first = Presentation("first.pptx");
  const std::wstring second = Presentation("second.pptx");
  const std::wstring third = Presentation("third.pptx");
  Script().exportsHeld = true;
  const uint32_t firstId = Add(first);
  const uint32_t secondId = Add(second);
  EXPECT_NE(firstId, secondId);
  CSlideImageExporter::GetInstance()->CancelJob(secondId);
  CSlideImageExporter::GetInstance()->CancelJob(0);
  Script().Release();
  const uint32_t thirdId = Add(third);
  ASSERT_TRUE(WaitForResults(2));
  PumpWindowMessages();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].id, firstId);
  EXPECT_EQ(results[1].id, thirdId);
  EXPECT_EQ(Script().Calls(), (std::vector<std::wstring>{L"file " + first + L" -1 -1 0", L"file " + third + L" -1 -1 0"}));
  // Cancelling a job already reported changes nothing.
  CSlideImageExporter::GetInstance()->CancelJob(firstId);
}

}  // namespace
}  // namespace orva::test
