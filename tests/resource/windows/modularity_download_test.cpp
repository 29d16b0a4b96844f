// The module download window as the add-on downloads drive it: rows fed by
// real transfers from cloudsim (one through a worker thread of its own, one
// through the program's engine) reach the window by module name and show
// their bars at the fraction received; the close button asks the main window
// for the float window while rows remain and hides it when none do; a row's
// close tells its download before the row goes; the float window's click
// brings the module window back; the question box answers in queue order.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/dui/container_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "resource/windows/modularity_download.h"
#include "resource/windows/modularity_float_window.h"
#include "resource/windows/modularity_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/frame_png.h"

namespace orva::test {
namespace {

// Pixels are compared with this value exactly, so a blended or differently shaded pixel does not
// count as filled.
constexpr uint32_t kBarColour = 0xFF2B7BE4;

// Both windows are single instances shared by all tests here, so rows, answer handlers or handles
// left by one test would reach the next. TearDown therefore undoes each of these by hand.
class ModularityDownloadTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    // A fatal assertion inside the base SetUp returns only from that function, so this check stops
    // the set-up here as well.
    if (HasFatalFailure()) return;
    // The download code below finds the window through this slot and not through GetInstance, so
    // it has to be filled before a test starts a transfer.
    ModularityDownloadWindowSlot::Install(Window());
    ModularityFloatWindowSlot::Install(CModularityFloatWindow::GetInstance());
    // Shows nothing, yet must leave a window handle behind, as the next line demands. Tests that
    // check visibility later rely on this hidden start.
    Window()->ShowWindow(false, false);
    ASSERT_NE(Window()->GetHWND(), nullptr);
  }
  void TearDown() override {
    // These are the module names the tests give to rows. Names without a row are harmless here,
    // since removing an unknown module changes nothing.
    for (const wchar_t* module : {L"font-a", L"font-b", L"Font-A"}) Window()->RemoveModule(module);
    // The handler added by the question test captures that test's locals by reference, so it must
    // not outlive the test.
    Window()->AnswerSource().Clear();
    DestroyWindow(Window()->GetHWND());
    // Only some tests create the float window, hence the check for a handle.
    if (Floating()->GetHWND() != nullptr) DestroyWindow(Floating()->GetHWND());
    ModularityFloatWindowSlot::Install(nullptr);
    ModularityDownloadWindowSlot::Install(nullptr);
    HostCardTest::TearDown();
  }
  static CModularityDownload* Window() { return CModularityDownload::GetInstance(); }
  static CModularityFloatWindow* Floating() { return CModularityFloatWindow::GetInstance(); }
  DuiLib::CControlUI* Find(const wchar_t* name) { return Window()->GetPaintManager().FindControl(name); }
  void Click(const wchar_t* name) {
    DuiLib::CControlUI* control = Find(name);
    ASSERT_NE(control, nullptr) << name;
    Window()->GetPaintManager().SendNotify(control, L"click");
  }
  // Takes the message out of the main window's queue, so a second call reports only what was
  // posted since the first.
  bool Posted(UINT message) {
    MSG msg;
    return PeekMessage(&msg, m_main, message, message, PM_REMOVE) != FALSE;
  }
  // Gives -1 while the row does not exist, which differs from a real 0 per cent and lets PumpUntil
  // poll before the posted row has arrived.
  static int ProgressOf(const wchar_t* module) {
    CModularityItemUI* row = Window()->FindModule(module);
    return row != nullptr ? row->GetProgress() : -1;
  }
  // The bar's painted fill along its middle line, in pixels.
  static int FilledPixels(const orva::win::SFrame& shot, const wchar_t* module) {
    CModularityItemUI* row = Window()->FindModule(module);
    auto* bar = dynamic_cast<DuiLib::CProgressUI*>(Window()->GetPaintManager().FindSubControlByName(row, L"progress"));
    if (bar == nullptr) return -1;
    const RECT at = bar->GetPos();
    const LONG y = (at.top + at.bottom) / 2;
    int filled = 0;
    for (LONG x = at.left; x < at.right; ++x) filled += shot.pixels[y * shot.size.cx + x] == kBarColour ? 1 : 0;
    return filled;
  }
  static int BarWidth(const wchar_t* module) {
    CModularityItemUI* row = Window()->FindModule(module);
    DuiLib::CControlUI* bar = Window()->GetPaintManager().FindSubControlByName(row, L"progress");
    return bar != nullptr ? bar->GetPos().right - bar->GetPos().left : 0;
  }
};

// What the font installer does on its own worker thread: a row, then the
// fraction received as the bytes come, then a tip; all by module name.
void DownloadOnWorker(int port, const std::string& path, const std::wstring& module) {
  IModularityDownload& rows = ModularityDownloadWindowSlot::Get();
  rows.PostAddModule(L"Song", module, nullptr);
  httplib::Client client("127.0.0.1", port);
  int64_t total = 0;
  int64_t received = 0;
  client.Get(
      path,
      [&](const httplib::Response& response) {
        // The leading "0" turns a missing header, read as empty text, into 0 where stoll would
        // throw. A real length is unchanged: "010000" is read in base ten as 10000.
        total = std::stoll("0" + response.get_header_value("Content-Length"));
        return true;
      },
      [&](const char*, size_t length) {
        received += static_cast<int64_t>(length);
        // Multiplies before dividing, as the integer quotient received / total would stay 0 until
        // the end: 2500 * 100 / 10000 is 25. An unknown total posts no progress.
        if (total > 0) rows.PostModuleProgress(module, static_cast<int>(received * 100 / total));
        return true;
      });
  rows.PostModuleTips(module, received == total ? L"Installed" : L"Stopped");
}

// Counts the bytes of one engine transfer. The task holds a pointer to this object, so it must
// live until the transfer has delivered its last data.
struct SEngineDownload {
  bool OnData(void* record) {
    const auto* data = static_cast<const CDownloadResult*>(record);
    // Results that carry an error or no bytes leave the count alone.
    if (data->code != 0 || data->data == nullptr) return true;
    // Each result carries only its own piece, so the pieces are summed before the fraction is
    // taken.
    received += data->length;
    if (data->total > 0) {
      ModularityDownloadWindowSlot::Get().PostModuleProgress(L"font-b", static_cast<int>(received * 100 / data->total));
    }
    return true;
  }
  int64_t received = 0;
};

TEST_F(ModularityDownloadTest, RowsFedByRealDownloadsShowTheirFractionsOverTheMainWindow) {
  // The reply still announces 10000 bytes but breaks off after 2500, which fixes the first row at
  // 25 per cent. The second reply comes whole and reaches 100.
  m_server.Answer("GET", "/fonts/a.zip", cloudsim::Reply::Bytes(std::string(10000, 'a')).CutAfter(2500));
  m_server.Answer("GET", "/fonts/b.zip", cloudsim::Reply::Bytes(std::string(8000, 'b')));
  std::thread worker([port = m_server.Port()] { DownloadOnWorker(port, "/fonts/a.zip", L"font-a"); });
  // The engine delivers on this thread, as the program's add-on downloads do.
  SEngineDownload engine;
  ModularityDownloadWindowSlot::Get().PostAddModule(L"Hei", L"font-b", nullptr);
  CHttpDelegateStatic none(nullptr);
  m_engine->AddTask(ServerHost(), L"/fonts/b.zip", L"", L"GET", "", m_server.Port(), none,
                    MakeHttpDelegate(&engine, &SEngineDownload::OnData), none, true, true, 0, nullptr);
  ASSERT_TRUE(PumpUntil([] { return ProgressOf(L"font-b") == 100; }));
  // After the join all of the worker's posts have been made, so the next wait only has to pump
  // them through.
  worker.join();
  ASSERT_TRUE(PumpUntil([] { return ProgressOf(L"font-a") == 25; })) << ProgressOf(L"font-a");
  EXPECT_EQ(Window()->RowCount(), 2);

  Window()->ShowWindow(true, false);
  RECT over{};
  RECT main{};
  GetWindowRect(Window()->GetHWND(), &over);
  GetWindowRect(m_main, &main);
  EXPECT_EQ(over.left, main.left);
  EXPECT_EQ(over.top, main.top);
  EXPECT_EQ(over.right, main.right);
  EXPECT_EQ(over.bottom, main.bottom);
  const orva::win::SFrame shot = orva::win::CaptureWindow(Window()->GetHWND());
  EXPECT_TRUE(SaveFramePng(shot, std::filesystem::path(ORVA_TEST_OUTPUT_DIR) / "module-download.png"));
  // A bar this wide makes the quarter below a real measurement. The one pixel of tolerance covers
  // rounding: a quarter of 202 is 50.5, while the integer division gives 50.
  ASSERT_GT(BarWidth(L"font-a"), 100);
  EXPECT_NEAR(FilledPixels(shot, L"font-a"), BarWidth(L"font-a") / 4, 1);
  EXPECT_EQ(FilledPixels(shot, L"font-b"), BarWidth(L"font-b"));
}

TEST_F(ModularityDownloadTest, AModuleHasOneRowByItsExactName) {
  CModularityItemUI* first = Window()->AddModule(L"Song", L"font-a");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Window()->AddModule(L"Song again", L"font-a"), first);
  EXPECT_NE(Window()->AddModule(L"Song", L"Font-A"), first) << "names differing in case are different rows";
  EXPECT_EQ(Window()->RowCount(), 2);
  // Removing an unknown name counts as success and leaves the other rows in place; TearDown
  // depends on that.
  EXPECT_TRUE(Window()->RemoveModule(L"no such module"));
  EXPECT_EQ(Window()->RowCount(), 2);
  EXPECT_EQ(Window()->FindModule(L"font-b"), nullptr);
}

TEST_F(ModularityDownloadTest, ARowsCloseTellsItsDownloadFirstAndThenTheRowGoes) {
  std::vector<std::wstring> told;
  ModularityDownloadWindowSlot::Get().PostAddModule(L"Song", L"font-a", [&](const std::wstring& module) {
    told.push_back(module);
    EXPECT_NE(Window()->FindModule(module), nullptr) << "the row is still there when its download hears";
  });
  ASSERT_TRUE(PumpUntil([] { return Window()->FindModule(L"font-a") != nullptr; }));
  CModularityItemUI* row = Window()->FindModule(L"font-a");
  // The button is looked up beneath its row, and the notification runs its handlers before
  // returning, so the callback has been heard by the next line.
  Window()->GetPaintManager().SendNotify(Window()->GetPaintManager().FindSubControlByName(row, L"ItemClose"), L"click");
  EXPECT_EQ(told, std::vector<std::wstring>{L"font-a"});
  // The row's removal is waited for with the message pump, unlike the callback, which was checked
  // without pumping.
  ASSERT_TRUE(PumpUntil([] { return Window()->FindModule(L"font-a") == nullptr; }));
  EXPECT_EQ(Window()->RowCount(), 0);
}

TEST_F(ModularityDownloadTest, ClosingWithRowsAsksForTheFloatWindowAndWithoutHidesIt) {
  ASSERT_NE(Window()->AddModule(L"Song", L"font-a"), nullptr);
  Window()->ShowWindow(true, false);
  Click(L"btnClose");
  EXPECT_FALSE(IsWindowVisible(Window()->GetHWND()));
  // This also consumes the message, so the same check after the second close can only see a new
  // one.
  EXPECT_TRUE(Posted(kShowModularityFloatMessage));

  // The test makes the float window itself, because the request for it was just taken from the
  // queue. It must be visible for the final check to show that closing hid it.
  const HWND floating = Floating()->Create(m_main, L"ModularityWindow", WS_POPUP | WS_CHILD, WS_EX_NOACTIVATE);
  ASSERT_NE(floating, nullptr);
  ShowWindow(floating, SW_SHOWNOACTIVATE);
  Window()->RemoveModule(L"font-a");
  Window()->ShowWindow(true, false);
  Click(L"btnClose");
  EXPECT_FALSE(Posted(kShowModularityFloatMessage));
  EXPECT_FALSE(IsWindowVisible(floating));
}

TEST_F(ModularityDownloadTest, AClickOnTheFloatWindowBringsTheModuleWindowBack) {
  const HWND floating = Floating()->Create(m_main, L"ModularityWindow", WS_POPUP | WS_CHILD, WS_EX_NOACTIVATE);
  ASSERT_NE(floating, nullptr);
  SetWindowPos(floating, nullptr, 600, 500, 58, 38, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(floating, SW_SHOWNOACTIVATE);
  Floating()->GetPaintManager().NeedUpdate();
  // Painting lays the controls out at the new size, so the mouse messages below find a control
  // under the pointer.
  Floating()->GetPaintManager().Paint();
  // The centre of the 58 by 38 window, in its own client coordinates.
  const LPARAM middle = MAKELPARAM(29, 19);
  SendMessage(floating, WM_MOUSEMOVE, 0, middle);
  SendMessage(floating, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  SendMessage(floating, WM_LBUTTONUP, 0, middle);
  // No pumping is needed, since SendMessage returns after the click is handled. The module window
  // was hidden in SetUp, so only the click can have shown it.
  EXPECT_TRUE(IsWindowVisible(Window()->GetHWND()));
}

TEST_F(ModularityDownloadTest, TheQuestionBoxAnswersInQueueOrderWithTheShownQuestionsModule) {
  std::vector<std::pair<int, std::wstring>> answers;
  Window()->AnswerSource() += DuiLib::CDelegate(this, [&](void* record) {
    const auto* answer = static_cast<const CModularityDownload::SAnswer*>(record);
    answers.emplace_back(answer->code, answer->module);
    return true;
  });
  Window()->QueueQuestion(L"Install Song now?", L"font-a");
  Window()->QueueQuestion(L"Install Hei now?", L"font-b");
  // Queued questions wait until this call shows the first one; after that, an answer brings up the
  // next by itself.
  Window()->ShowNextQuestion();
  EXPECT_TRUE(Find(L"messageBox")->IsVisible());
  EXPECT_EQ(std::wstring(Find(L"messageTitle")->GetText().GetData()), L"Install Song now?");

  Click(L"btnYes");
  EXPECT_TRUE(Find(L"messageBox")->IsVisible()) << "the waiting question follows";
  EXPECT_EQ(std::wstring(Find(L"messageTitle")->GetText().GetData()), L"Install Hei now?");
  Click(L"btnNo");
  EXPECT_FALSE(Find(L"messageBox")->IsVisible());
  // The notification is sent straight to the window, so it arrives even though the box is already
  // hidden.
  Click(L"btnMessageClose");
  EXPECT_FALSE(Find(L"messageBox")->IsVisible());
  using A = CModularityDownload;
  // The closing answer names font-b because the module of the last shown question is kept after
  // the box hides.
  const std::vector<std::pair<int, std::wstring>> expected{
      {A::kAnswerYes, L"font-a"}, {A::kAnswerNo, L"font-b"}, {A::kAnswerClosed, L"font-b"}};
  EXPECT_EQ(answers, expected);
}

}  // namespace
}  // namespace orva::test
