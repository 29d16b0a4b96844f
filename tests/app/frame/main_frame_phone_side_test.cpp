// The phone side's singletons in a real frame: a slide-image export asked for
// by the frame comes back to it on the UI thread through message 1624 with
// its folder and outcome, a pack job's end comes back through 1725 and ends
// the pending open, the show's phone flags are the information sender's, and
// a frame that goes gives the slots their defaults back and cancels its
// exports, so none of their results reaches it. A show starts and ends with no
// phone holding its tools. The phones' classroom is the frame's while it lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/services/frame_services.h"
#include "app/services/show_services.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "ppt/controller/ppt_shared_state.h"
#include "remote/info/ppt_info_sender.h"
#include "ppt/pack/pack_results.h"
#include "remote/jobs/ppt_pack.h"
#include "remote/jobs/slide_image_exporter.h"
#include "remote/processor/packet_processor.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/users/mobile_contrl_oper.h"
#include "remote/users/mobile_oper_state.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/procedure_window.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Exports can be held at their start, to end the frame while one runs; what was exported, by file name.
struct SExportGate {
  std::mutex lock;
  std::condition_variable changed;
  bool held = false;
  std::vector<std::string> started;

  void Enter(const std::string& name) {
    std::unique_lock guard(lock);
    started.push_back(name);
    changed.notify_all();
    changed.wait(guard, [this] { return !held; });
  }
  void Hold(bool hold) {
    std::lock_guard guard(lock);
    held = hold;
    changed.notify_all();
  }
  bool WaitForStart(const std::string& name) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(30), [&] {
      return std::find(started.begin(), started.end(), name) != started.end();
    });
  }
  std::vector<std::string> Started() {
    std::lock_guard guard(lock);
    return started;
  }
};

SExportGate& ExportGate() {
  static SExportGate gate;
  return gate;
}

// Writes one image per slide of a three-slide presentation, or fails for a file named "broken".
class CExportingController : public CRecordingController {
 public:
  using CRecordingController::CRecordingController;
  int ExportToImages(const wchar_t* file, const wchar_t* folder, const wchar_t* extension, const std::atomic<bool>*,
                     int* count, int, int, int, int, int) override {
    ExportGate().Enter(fs::path(file).stem().string());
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

// Hands what a job's list receives to a function of the test.
class CFunctionDelegate : public CEventDelegateBase {
 public:
  CFunctionDelegate(void* owner, std::function<void(void*)> call) : CEventDelegateBase(owner), m_call(std::move(call)) {}
  CEventDelegateBase* Copy() const override { return new CFunctionDelegate(*this); }
  bool Invoke(void* argument) override {
    m_call(argument);
    return true;
  }

 private:
  std::function<void(void*)> m_call;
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
  int ends = 0;
  int state = 0;
  int result = 0;
  const CFunctionDelegate done(&ends, [&](void* argument) {
    const auto& job = *static_cast<const PackJob*>(argument);
    ++ends;
    state = job.m_nState;
    result = job.m_nResult;
  });
  CPPTPack::GetInstance()->AddPackJob(FromFsPath(Root() / "lesson.zvpx"), FromFsPath(Root() / "missing.pptx"),
                                      SPackDelegates{nullptr, nullptr, &done});
  ASSERT_TRUE(PumpMessagesUntil([&] { return ends == 1; }));
  EXPECT_EQ(state, kPackStatePackFinished);
  EXPECT_EQ(result, kPackHostError) << "a missing presentation";
  EXPECT_EQ(frame->m_bOpenPending, 0);
}

// Nothing else gave the frame a packaging driver, as in the running program: a
// pack it opens goes to the program's pack queue, and an unpack that fails is
// told to the teacher.
TEST_F(MainFramePhoneSideTest, TheFramesOwnPackageUnpacksThroughThePackQueueAndSaysWhenItFails) {
  PPTPackageSlot::Install(nullptr);
  ASSERT_NE(MakeFrame(), nullptr);
  ASSERT_TRUE(PPTPackageSlot::IsInstalled());
  // The teacher's toasts, as the frame's neighbours would show them.
  auto neighbours = std::make_shared<CRecordingNeighbours>();
  SetPPTNeighbours(neighbours);
  std::ofstream(Root() / "lesson.zvpx") << "no archive";
  PPTPackageSlot::Get().Unpack(FromFsPath(Root() / "lesson.zvpx"), L"");
  const auto toasted = [&] {
    const std::vector<std::string> calls = neighbours->Calls();
    return std::any_of(calls.begin(), calls.end(), [](const std::string& call) { return call.rfind("Toast(", 0) == 0; });
  };
  EXPECT_TRUE(PumpMessagesUntil(toasted)) << testing::PrintToString(neighbours->Calls());

  ::DestroyWindow(frameWindow);
  app.reset();
  EXPECT_FALSE(PPTPackageSlot::IsInstalled()) << "a frame that goes takes its driver with it";
  SetPPTNeighbours(nullptr);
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

struct SShownToolbar : frame_services::SNoScreenInstrumentUI {
  bool Exists() override { return true; }
};

// The phone handlers ask the frame's classroom on their own thread: a presentation command waits while the frame
// opens a presentation, and the tool bar is there only while the show has one.
TEST_F(MainFramePhoneSideTest, ThePhonesClassroomIsTheFramesWhileItLives) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const auto askedByThePhones = [](auto question) {
    bool answer = false;
    std::thread([&] { answer = question(*PhoneClassroom::Get()); }).join();
    return answer;
  };
  const auto opening = [](IPhoneClassroom& classroom) { return classroom.IsPresentationOpening(); };
  EXPECT_FALSE(askedByThePhones(opening));
  frame->m_bOpenPending = 1;
  EXPECT_TRUE(askedByThePhones(opening)) << "the frame is opening a presentation";
  frame->m_bOpenPending = 0;
  EXPECT_FALSE(askedByThePhones(opening));

  EXPECT_FALSE(PhoneClassroom::Get()->HasScreenToolbar());
  EXPECT_FALSE(PhoneClassroom::Get()->PostToScreenToolbar(WM_USER, 0, 0)) << "no tool bar takes a phone's stream";
  SShownToolbar toolbar;
  ScreenInstrumentUISlot::Install(&toolbar);
  EXPECT_TRUE(PhoneClassroom::Get()->HasScreenToolbar());
  ScreenInstrumentUISlot::Install(nullptr);

  frame->m_bOpenPending = 1;
  ::DestroyWindow(frameWindow);
  app.reset();
  EXPECT_FALSE(PhoneClassroom::Get()->IsPresentationOpening()) << "a frame that went still answers the phones";
}

// A show's start ends the phones' tools of the last one; its end frees every
// tool a phone held and the phones' tool state.
TEST_F(MainFramePhoneSideTest, AShowStartsAndEndsWithNoPhoneHoldingItsTools) {
  MobileControlStateSlot::Install(nullptr);
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  CMobileContrlOper& slots = *CMobileContrlOper::GetInstance();
  CSubjectToolCatalogue& tools = CPacketProcessor::GetInstance()->SubjectTools();
  const auto titledGroups = [&] {
    Json::Value groups(Json::arrayValue);
    tools.FillSubjectTools(groups);
    return groups.size();
  };
  slots.SetControlClient(kControlSpotlight, 7);
  tools.SetSubjectToolTitleByKey(L"Compasses", tools.GetSubjectToolKey(2007));
  ASSERT_GT(titledGroups(), 0u);
  frame->SendMessage(WM_COMMAND, 0x90001, 0);
  EXPECT_EQ(slots.GetControlClient(kControlSpotlight), 0u);
  EXPECT_EQ(titledGroups(), 0u) << "the titles named the last show's tools";

  slots.SetControlClient(kControlPhonePen, 8);
  CMobileOperState::GetInstance()->SetOperState(3);
  frame->SendMessage(WM_COMMAND, 0x90002, 0);
  EXPECT_EQ(slots.GetControlClient(kControlPhonePen), 0u);
  EXPECT_EQ(CMobileOperState::GetInstance()->GetOperState(), 0);
  ::DestroyWindow(frameWindow);
  app.reset();
  EXPECT_FALSE(MobileControlStateSlot::IsInstalled());
}

// A window of the test's that runs 1624's event source as the frame does.
LRESULT ResultWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kSlideImageResultMessage) return ::DefWindowProc(window, message, wParam, lParam);
  DeliverSlideImageResult(wParam, lParam);
  return 0;
}

TEST_F(MainFramePhoneSideTest, AFrameThatGoesCancelsItsExportsSoNoResultReachesIt) {
  ASSERT_NE(MakeFrame(), nullptr);
  ExportGate().Hold(true);
  std::vector<std::wstring> completed;
  auto record = [&](const std::wstring& file, const std::wstring&, bool) { completed.push_back(file); };
  SlideImageExporterJobsSlot::Get().AddJob(Presentation("running.pptx"), L"png", record);
  SlideImageExporterJobsSlot::Get().AddJob(Presentation("queued.pptx"), L"png", record);
  ASSERT_TRUE(ExportGate().WaitForStart("running"));
  ::DestroyWindow(frameWindow);
  ExportGate().Hold(false);

  // The queue runs in order: once a later job has reported, the frame's two are done with.
  CProcedureWindow results(L"ExportResults", &ResultWindowProcedure);
  CSlideImageExporter::GetInstance()->SetMainWindow(results.Window());
  std::vector<std::wstring> later;
  const CFunctionDelegate delegate(&later,
                                   [&](void* result) { later.push_back(static_cast<CSlideImageResult*>(result)->file); });
  CSlideImageExporter::GetInstance()->AddJob(Presentation("later.pptx"), 0, 0, delegate, -1, -1, false, L"png");
  ASSERT_TRUE(PumpMessagesUntil([&] { return !later.empty(); }));
  CSlideImageExporter::GetInstance()->SetMainWindow(nullptr);
  EXPECT_TRUE(completed.empty()) << "no result for a frame that is gone";
  EXPECT_EQ(ExportGate().Started(), (std::vector<std::string>{"running", "later"})) << "the queued one never ran";
}

}  // namespace
}  // namespace orva::test
