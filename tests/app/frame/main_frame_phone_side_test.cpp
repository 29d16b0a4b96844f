// The phone side's singletons in a real frame: a slide-image export asked for
// by the frame comes back to it on the UI thread through message 1624 with
// its folder and outcome, a pack job's end comes back through 1725 and ends
// the pending open, the show's phone flags are the information sender's, and
// a frame that goes gives the slots their defaults back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "app/services/show_services.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "ppt/controller/ppt_shared_state.h"
#include "remote/info/ppt_info_sender.h"
#include "remote/jobs/ppt_pack.h"
#include "remote/jobs/slide_image_exporter.h"
#include "tests/app/frame/frame_fixture.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Writes one image per slide of a three-slide presentation, or fails for a file named "broken".
class CExportingController : public CRecordingController {
 public:
  using CRecordingController::CRecordingController;
  int ExportToImages(const wchar_t* file, const wchar_t* folder, const wchar_t* extension, const std::atomic<bool>*,
                     int* count, int, int, int, int, int) override {
    if (fs::path(file).stem() == "broken") return 0;
    fs::create_directories(ToFsPath(folder));
    for (*count = 0; *count < 3; ++*count) {
      std::ofstream(ToFsPath(JoinPath(folder, L"Slide_" + std::to_wstring(*count + 1) + L"." + extension))) << "x";
    }
    return 1;
  }
};

class CExportingFactory : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int) override {
    return std::make_unique<CExportingController>(std::make_shared<CCallLog>());
  }
};

struct SExported {
  std::wstring path;
  std::wstring folder;
  bool failed = false;
  bool onUiThread = false;
};

class CPackEnd : public CEventDelegateBase {
 public:
  CPackEnd() : CEventDelegateBase(this) {}
  CEventDelegateBase* Copy() const override { return new CPackEnd(*this); }
  bool Invoke(void* argument) override {
    const auto& job = *static_cast<const PackJob*>(argument);
    (*ends)++;
    *state = job.m_nState.load();
    *result = job.m_nResult;
    return true;
  }
  std::shared_ptr<int> ends = std::make_shared<int>(0);
  std::shared_ptr<int> state = std::make_shared<int>(0);
  std::shared_ptr<int> result = std::make_shared<int>(0);
};

class MainFramePhoneSideTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    CPPTControllerManager::SetDefaultFactory(std::make_shared<CExportingFactory>());
    // The frame fills only empty slots: these two the recording services took.
    PPTPackSlot::Install(nullptr);
    SlideImageExporterSlot::Install(nullptr);
  }
  void TearDown() override {
    g_bPPTEmbedded = false;
    FrameTest::TearDown();
  }
  std::wstring Presentation(const std::string& name) {
    std::ofstream(Root() / name) << "deck " << name;
    return FromFsPath(Root() / name);
  }
  std::optional<SExported> Export(const std::wstring& path) {
    std::optional<SExported> exported;
    const std::thread::id uiThread = std::this_thread::get_id();
    SlideImageExporterJobsSlot::Get().AddJob(path, L"png", [&](const std::wstring& file, const std::wstring& folder,
                                                                bool failed) {
      exported = SExported{file, folder, failed, std::this_thread::get_id() == uiThread};
    });
    EXPECT_TRUE(PumpMessagesUntil([&] { return exported.has_value(); })) << WideToUtf8(path);
    return exported;
  }
};

TEST_F(MainFramePhoneSideTest, AnExportTheFrameAsksForComesBackToItOnTheUiThreadWithItsFolderAndOutcome) {
  ASSERT_NE(MakeFrame(), nullptr);
  const std::wstring lesson = Presentation("lesson.pptx");
  const std::optional<SExported> exported = Export(lesson);
  ASSERT_TRUE(exported);
  EXPECT_EQ(exported->path, lesson);
  EXPECT_EQ(exported->folder, CSlideImageExporter::GetExportFolder(lesson).value_or(L"none"));
  EXPECT_FALSE(exported->failed);
  EXPECT_TRUE(exported->onUiThread);
  EXPECT_TRUE(fs::exists(ToFsPath(JoinPath(exported->folder, L"Slide_3.png"))));

  const std::optional<SExported> broken = Export(Presentation("broken.pptx"));
  ASSERT_TRUE(broken);
  EXPECT_TRUE(broken->failed);
  const std::optional<SExported> missing = Export(FromFsPath(Root() / "missing.pptx"));
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->failed);
  EXPECT_EQ(missing->folder, L"");
}

TEST_F(MainFramePhoneSideTest, APackJobsEndComesBackToTheFrameAndEndsThePendingOpen) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  frame->m_bOpenPending = 1;
  CPackEnd done;
  CPPTPack::GetInstance()->AddPackJob(FromFsPath(Root() / "lesson.zvpx"), FromFsPath(Root() / "missing.pptx"),
                                      SPackDelegates{nullptr, nullptr, &done});
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done.ends == 1; }));
  EXPECT_EQ(*done.state, kPackStatePackFinished);
  EXPECT_EQ(*done.result, -1) << "a missing presentation";
  EXPECT_EQ(frame->m_bOpenPending, 0);
}

TEST_F(MainFramePhoneSideTest, TheShowsPhoneFlagsAreTheInformationSendersAndAFrameThatGoesEmptiesTheSlots) {
  ASSERT_NE(MakeFrame(), nullptr);
  ASSERT_TRUE(PPTInfoSenderSlot::IsInstalled());
  IPPTInfoSender& sender = PPTInfoSenderSlot::Get();
  CPPTInfoSender& phones = *GetPPTInfoSender();
  EXPECT_FALSE(sender.PhonesFollowShow()) << "no phone is connected";
  phones.phoneSynced = 1;
  phones.answeredInShow = 1;
  EXPECT_TRUE(sender.PlayPendingAndStateKnown()) << "a phone asked for the slides again during the show";
  sender.ClearPlayFlags();
  EXPECT_EQ(phones.answeredInShow.load(), 0);
  EXPECT_EQ(phones.phoneSynced.load(), 1);
  EXPECT_FALSE(sender.PlayPendingAndStateKnown());

  ::DestroyWindow(frameWindow);
  app.reset();
  EXPECT_FALSE(PPTInfoSenderSlot::IsInstalled());
  EXPECT_FALSE(SlideImageExporterJobsSlot::IsInstalled());
  EXPECT_FALSE(SlideImageExporterSlot::IsInstalled());
  EXPECT_FALSE(PPTPackSlot::IsInstalled());
}

}  // namespace
}  // namespace orva::test
