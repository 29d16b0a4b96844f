// The local presentation and slide cards on real files, inserting into the
// in-memory presentation host: the slides rendered once and listed in the
// item explorer, one slide or all inserted, the office suite opening the file
// instead, packed presentations unpacked through the frame's package, and a
// card that goes cancelling its export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/services/host_mode_word.h"
#include "app/services/show_services.h"
#include "platform/dui/option_ui.h"
#include "platform/win/copy_data.h"
#include "platform/win/messages.h"
#include "resource/card/skin/local_course_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/open_file_recorder.h"
#include "tests/support/procedure_window.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

constexpr int kSlides = 5;

// The exporter's jobs, kept until the test reports them as the exporter does.
struct CHeldExporter : ISlideImageExporter {
  struct SJob {
    std::wstring path;
    std::wstring format;
    Completion completion;
  };
  uint32_t AddJob(const std::wstring& path, const std::wstring& format, Completion completion) override {
    jobs.push_back({path, format, std::move(completion)});
    return static_cast<uint32_t>(jobs.size());
  }
  void CancelJob(uint32_t id) override { cancelled.push_back(id); }
  std::vector<SJob> jobs;
  std::vector<uint32_t> cancelled;
};

// The frame's package: the unpacked presentation comes when the test says.
struct CHeldPackage : show_services::SNoPPTPackage {
  void UnpackAndNotify(const std::wstring& packPath, std::function<void(const std::wstring&)> done) override {
    packs.push_back(packPath);
    completion = std::move(done);
  }
  std::vector<std::wstring> packs;
  std::function<void(const std::wstring&)> completion;
};

class LocalCourseItemTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    SlideImageExporterJobsSlot::Install(&exporter);
    PPTPackageSlot::Install(&package);
    std::filesystem::create_directories(Home() / "bin");
    std::filesystem::create_symlink(RunFolder() / "bin" / "libDirudodid.so", Home() / "bin" / "libDirudodid.so");
    OpenedFiles().clear();
  }
  void TearDown() override {
    m_window.List()->RemoveAll();
    PPTPackageSlot::Install(nullptr);
    SlideImageExporterJobsSlot::Install(nullptr);
    SetHostMode(-1);
    HostCardTest::TearDown();
  }
  // A presentation of five slides on disk, slide i holding i rectangles.
  std::wstring SavedPresentation(const std::string& name) {
    _Presentation source = Presentation(kSlides);
    const std::filesystem::path file = Home() / "teacher" / name;
    std::filesystem::create_directories(file.parent_path());
    source.SaveAs(FromFsPath(file));
    source.Close();
    return FromFsPath(file);
  }
  CLocalCourseItemUI* Course(const std::wstring& path) {
    return m_window.AddLocal<CLocalCourseItemUI>([] { return new CLocalCourseItemUI; }, path, L"lesson");
  }
  void Select(CResourceItemUI* card) {
    static_cast<DuiLib::COptionUI*>(m_window.List()->GetManager()->FindSubControlByName(card, L"item"))->Selected(true);
  }
  static void Click(CResourceItemUI* card) {
    DuiLib::TNotifyUI notify;
    card->OnItemClick(notify);
  }
  static void Press(CResourceItemUI* card, int button) {
    DuiLib::TNotifyUI notify;
    card->OnToolbarButton(button, notify);
  }
  // The exporter's n-th job ends with the slide pictures in a folder of the cache.
  std::wstring FinishExport(size_t job) {
    const std::filesystem::path folder = Home() / "Cache" / "PPTSlides" / ("lesson_" + std::to_string(job));
    std::filesystem::create_directories(folder);
    for (int slide = 1; slide <= kSlides; ++slide) {
      std::ofstream(folder / ("Slide_" + std::to_string(slide) + ".jpg"), std::ios::binary) << PngOf(32, 18);
    }
    exporter.jobs.at(job).completion(exporter.jobs.at(job).path, FromFsPath(folder), false);
    return FromFsPath(folder);
  }
  struct SSlide {
    std::wstring name, path;
  };
  // The item explorer's last local fill: the card it names, then its slides.
  std::pair<void*, std::vector<SSlide>> LastFill() {
    EXPECT_FALSE(explorer.fills.empty());
    if (explorer.fills.empty()) return {};
    std::vector<uint8_t> bytes = explorer.fills.back();
    CByteStream fill = CByteStream::Borrowed(bytes.data(), static_cast<int>(bytes.size()));
    void* card = fill.ReadPointer();
    std::vector<SSlide> slides(std::max(0, fill.ReadInt()));
    for (SSlide& slide : slides) {
      slide.name = fill.ReadWString();
      slide.path = fill.ReadWString();
    }
    return {card, slides};
  }
  CLocalCourseSubItemUI* Slide(CLocalCourseItemUI* course, int index, const SSlide& slide) {
    auto* card = m_window.AddLocal<CLocalCourseSubItemUI>([] { return new CLocalCourseSubItemUI; }, slide.path,
                                                          slide.name);
    card->SetPageIndex(index);
    card->SetParentCourse(course);
    return card;
  }
  int ShapesOn(int slide) { return ActiveSlide(slide).GetShapes().GetCount(); }

  CHeldExporter exporter;
  CHeldPackage package;
};

TEST_F(LocalCourseItemTest, SlidesAreRenderedOnceListedInTheItemExplorerAndASlideInsertsOnlyItself) {
  const std::wstring file = SavedPresentation("lesson.pptx");
  CLocalCourseItemUI* course = Course(file);
  EXPECT_TRUE(course->IsAutoSelected());
  Select(course);
  Click(course);
  ASSERT_EQ(exporter.jobs.size(), 1u);
  EXPECT_EQ(exporter.jobs[0].path, file);
  EXPECT_EQ(exporter.jobs[0].format, L"jpg");
  EXPECT_EQ(course->ExportJob(), 1u);
  EXPECT_EQ(explorer.calls, (std::vector<std::string>{"show", "clear", "count 0", "loading"}));
  const std::wstring folder = FinishExport(0);
  EXPECT_EQ(course->ExportJob(), 0u);

  const auto [parent, slides] = LastFill();
  EXPECT_EQ(parent, course);
  ASSERT_EQ(slides.size(), static_cast<size_t>(kSlides));
  EXPECT_EQ(slides[2].name, L"Slide_3.jpg");
  EXPECT_EQ(ToFsPath(slides[2].path), ToFsPath(folder) / "Slide_3.jpg");

  explorer.calls.clear();
  Click(course);
  EXPECT_EQ(exporter.jobs.size(), 1u) << "a second click reuses the slides";
  EXPECT_EQ(explorer.calls, (std::vector<std::string>{"show", "clear", "count 0", "fill 1", "loaded"}));

  Presentation(1);
  Press(Slide(course, 2, slides[2]), 0);
  ASSERT_TRUE(InsertsFinished(1));
  EXPECT_EQ(InsertResult(0), (std::pair<int32_t, int32_t>{1105, 1}));
  ASSERT_EQ(ActiveSlideCount(), 2);
  EXPECT_EQ(ShapesOn(2), 3) << "slide 3 of the presentation";

  Press(course, 0);
  ASSERT_TRUE(InsertsFinished(2));
  EXPECT_EQ(ActiveSlideCount(), 2 + kSlides);
}

TEST_F(LocalCourseItemTest, ASlidePreviewsThePresentationAtItselfWithItsSlideList) {
  CLocalCourseItemUI* course = Course(SavedPresentation("lesson.pptx"));
  Select(course);
  Click(course);
  FinishExport(0);
  const auto slides = LastFill().second;
  Press(Slide(course, 1, slides[1]), 1);
  ASSERT_EQ(services.previews.size(), 1u);
  const auto& preview = services.previews[0];
  EXPECT_EQ(preview.request.content, SPreviewRequest::EContent::kLocalCourseSubItem);
  EXPECT_EQ(preview.request.title, L"lesson");
  EXPECT_TRUE(preview.request.insertButtonsVisible);
  std::vector<uint8_t> bytes = preview.record;
  CByteStream record = CByteStream::Borrowed(bytes.data(), static_cast<int>(bytes.size()));
  EXPECT_EQ(record.ReadInt(), 1);
  EXPECT_EQ(record.ReadWString(), course->GetPath());
  EXPECT_EQ(record.ReadInt(), kSlides);
  EXPECT_EQ(record.ReadWString(), L"Slide_1.jpg");
}

TEST_F(LocalCourseItemTest, SlidesThatComeAfterAnotherCardWasChosenOrForAGoneCardFillNothing) {
  CLocalCourseItemUI* first = Course(SavedPresentation("first.pptx"));
  CLocalCourseItemUI* second = Course(SavedPresentation("second.pptx"));
  Select(first);
  Click(first);
  Select(second);
  FinishExport(0);
  EXPECT_TRUE(explorer.fills.empty()) << "the teacher moved on";
  EXPECT_TRUE(first->SlideList().empty());

  Click(second);
  ASSERT_EQ(exporter.jobs.size(), 2u);
  m_window.List()->Remove(second);
  EXPECT_EQ(exporter.cancelled, (std::vector<uint32_t>{2})) << "a card that goes cancels its export";
  FinishExport(1);
  EXPECT_TRUE(explorer.fills.empty());
}

TEST_F(LocalCourseItemTest, WithoutTheHostAttachedNoSlidesAreAskedFor) {
  CLocalCourseItemUI* course = Course(SavedPresentation("lesson.pptx"));
  g_bPPTEmbedded = false;
  Click(course);
  EXPECT_TRUE(exporter.jobs.empty());
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123023).GetData());
}

TEST_F(LocalCourseItemTest, WithTheOfficeSuiteAsHostThePresentationIsHandedToTheMainWindowOnce) {
  CProcedureWindow frame(L"OrvaLocalCourseFrame", &RecordOpenFile);
  m_app.m_pMainWnd = CWnd::FromHandle(frame.Window());
  const std::wstring file = SavedPresentation("lesson.pptx");
  CLocalCourseItemUI* course = Course(file);
  CPPTControllerManager::Shutdown();
  SetHostMode(1);
  Press(course, 0);
  CLocalCourseSubItemUI* slide = Slide(course, 0, {L"Slide_1.jpg", L""});
  EXPECT_FALSE(m_window.List()->GetManager()->FindSubControlByName(slide, L"btn1")->IsVisible())
      << "no insert button with the office suite";
  Press(slide, 0);
  const std::u16string expected = WideToUtf16(file) + u'\0';
  EXPECT_EQ(OpenedFiles(), (std::vector<std::u16string>{expected, expected}));
  m_app.m_pMainWnd = CWnd::FromHandle(m_main);
}

TEST_F(LocalCourseItemTest, APackedPresentationIsUnpackedByTheFramesPackageBeforeItsSlidesGoIn) {
  const std::wstring inner = SavedPresentation("inner.pptx");
  std::ifstream in(ToFsPath(inner), std::ios::binary);
  const std::string presentation((std::istreambuf_iterator<char>(in)), {});
  const std::filesystem::path pack = Home() / "teacher" / "lesson.zvpx";
  std::ofstream(pack, std::ios::binary) << CRawZip::Of({{"lesson.pptx", presentation}});
  const std::filesystem::path empty = Home() / "teacher" / "empty.zvpx";
  std::ofstream(empty, std::ios::binary) << CRawZip::Of({{"notes.txt", "no slides"}});

  Press(Course(FromFsPath(empty)), 0);
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123061).GetData());
  EXPECT_TRUE(package.packs.empty());

  CLocalCourseItemUI* course = Course(FromFsPath(pack));
  Presentation(1);
  Press(course, 0);
  ASSERT_EQ(package.packs, (std::vector<std::wstring>{FromFsPath(pack)}));
  package.completion(inner);
  EXPECT_EQ(course->GetPath(), inner) << "the card goes on with the unpacked presentation";
  ASSERT_TRUE(InsertsFinished(1));
  EXPECT_EQ(ActiveSlideCount(), 1 + kSlides);

  // An unpack that ends after its card went reaches nobody.
  Press(course, 0);
  ASSERT_TRUE(InsertsFinished(2));
  CLocalCourseItemUI* gone = Course(FromFsPath(pack));
  Press(gone, 0);
  ASSERT_EQ(package.packs.size(), 2u);
  m_window.List()->Remove(gone);
  package.completion(inner);
  EXPECT_EQ(inserts.seen.size(), 2u);
}

}  // namespace
}  // namespace orva::test
