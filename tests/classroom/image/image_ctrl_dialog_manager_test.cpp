// The image control's manager: which picture gets which dialog, the posters'
// commands from a worker thread applied on the UI thread, minimising to the
// float window and back, and dialogs that leave the registry however they go.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <thread>

#include "classroom/image/transform_canvas_view.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/panel_window_ui.h"
#include "core/events/event_ids.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/classroom/image/image_control_fixture.h"
#include "tests/support/event_catcher.h"

namespace orva::test {
namespace {

using ImageCtrlDialogManagerTest = ImageControlFixture;

// Exercises the image manager through its own calls and through the Post functions, then looks at
// the registry, the dialog's placement, its canvas and the foreground window. Posted commands take
// effect only when the UI thread pumps its messages, so the tests settle or wait before they
// check. The manager is shared by the whole process, so a test that hands it a parent window, or
// sets the global show window, takes that back before it ends. Records packs strokes into the raw
// bytes that the brush command takes.
std::vector<uint8_t> Records(std::initializer_list<SBrushRecord> records) {
  // Twelve bytes a record, with x at 0, y at 4 and the stroke id at 8, copied field by field so
  // that no struct padding gets in.
  std::vector<uint8_t> bytes(records.size() * 12);
  size_t at = 0;
  for (const SBrushRecord& record : records) {
    std::memcpy(&bytes[at], &record.x, 4);
    std::memcpy(&bytes[at + 4], &record.y, 4);
    std::memcpy(&bytes[at + 8], &record.strokeId, 4);
    at += 12;
  }
  return bytes;
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

TEST(ImageIdTest, AnIdIsTheFileNameOrTheWholePath) {
  EXPECT_EQ(ImageIdOfPath(L"C:\\photos\\cat.png"), L"cat.png");
  EXPECT_EQ(ImageIdOfPath(L"/home/t/Cache/RecvFiles/cat.png"), L"cat.png");
  EXPECT_EQ(ImageIdOfPath(L"cat.png"), L"cat.png");
}

TEST_F(ImageCtrlDialogManagerTest, OneDialogServesEveryPictureAndANameAlreadyOpenIsOnlyRaised) {
  // Listening starts before the first open, so the counts below include that open's own command.
  CEventCatcher commands(event_id::kImageControlCommand);
  CImageControlDialogUI* dialog = Open(Picture("a/cat.png"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(commands.seen.size(), 1u);

  // The same name from another folder: raised, nothing posted.
  manager->OpenImage(Picture("b/cat.png"), -1, -1, -1, -1);
  // Nothing is expected to happen, so there is no condition to wait for; the queue is run through
  // and the count must not have moved.
  Settle();
  EXPECT_EQ(commands.seen.size(), 1u);

  // Another picture: the same window shows it under its own id.
  CImageControlDialogUI* second = Open(Picture("dog.png", 100, 200));
  EXPECT_EQ(second, dialog);
  EXPECT_EQ(manager->RegisteredIds(), std::vector<std::wstring>{L"dog.png"});
  // Height is the tighter limit: 990 / 200 = 4.95, and 100 x 4.95 = 495.
  EXPECT_EQ(second->Placement().BaseSize().cx, 495) << "fitted anew: 100 x 200 into 1920 x 990";

  // A missing file opens nothing.
  manager->OpenImage((Root() / "gone.png").wstring(), -1, -1, -1, -1);
  Settle();
  // The two are the opens of cat.png and dog.png; the missing file is turned down before a command
  // is posted.
  EXPECT_EQ(commands.seen.size(), 2u);
  EXPECT_EQ(manager->RegisteredIds(), std::vector<std::wstring>{L"dog.png"});

  // Nor does a file that is no picture, and the dialog it would have taken goes.
  const std::filesystem::path broken = Root() / "pictures" / "broken.png";
  std::ofstream(broken) << "not a picture";
  manager->OpenImage(broken.wstring(), -1, -1, -1, -1);
  // An empty registry means that dog.png has gone as well, not merely that the broken file was
  // never entered.
  EXPECT_TRUE(PumpMessagesUntil([&] { return manager->RegisteredIds().empty(); }));
}

TEST_F(ImageCtrlDialogManagerTest, PostersSkipChangesTooSmallToSee) {
  CEventCatcher commands(event_id::kImageControlCommand);
  // This turn and the scale after it, from 1.0 to 1.0000005, each differ from no change by about
  // 5e-7 and are dropped; the turn of 0.01 gets through.
  PostImageCtrlRotate(L"cat.png", 0.5f, 0.5f, 5e-7f);
  PostImageCtrlScale(L"cat.png", 0.5f, 0.5f, 1.0f, 1.0000005f);
  PostImageCtrlRotate(L"cat.png", 0.5f, 0.5f, 0.01f);
  Settle();
  ASSERT_EQ(commands.seen.size(), 1u);
  EXPECT_EQ(commands.seen[0].first, kImageRotate);
}

TEST_F(ImageCtrlDialogManagerTest, CommandsPostedOnAWorkerAreAppliedOnTheUiThread) {
  CImageControlDialogUI* dialog = Open(Picture("cat.png"));
  ASSERT_NE(dialog, nullptr);
  // Taken before the worker posts its scale, as the measure for the doubled size below.
  const SIZE base = dialog->Placement().BaseSize();
  std::thread worker([] {
    PostImageCtrlScale(L"cat.png", 0.5f, 0.5f, 2.0f, 0.5f);
    // No bytes and a null pointer must add no stroke.
    PostImageCtrlBrushBytes(0, L"cat.png", nullptr);
    const auto one = Records({{-1, -1, 7}, {0.5f, 0.5f, 7}, {-2, -2, 7}});
    PostImageCtrlBrushBytes(static_cast<int32_t>(one.size()), L"cat.png", one.data());
    const auto broken = Records({{-1, -1, 8}, {0.5f, 0.5f, 8}});
    // The buffer holds 24 bytes but 20 are announced, which is not a multiple of 12, so the whole
    // payload is refused and not just its tail.
    PostImageCtrlBrushBytes(20, L"cat.png", broken.data());
    PostImageCtrlMove(L"elsewhere.png", 0.5f, 0.5f);
  });
  // Joining first puts all of the worker's commands in the queue before the UI thread runs them.
  worker.join();
  Settle();
  const RECT& label = dialog->Placement().Label();
  EXPECT_NEAR(label.right - label.left, base.cx * 2, 1) << "scaled by sx on both axes";
  EXPECT_NEAR(label.bottom - label.top, base.cy * 2, 1);
  CTransformCanvasView* canvas = dialog->Canvas();
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->ShapeCount(), 1u) << "36 bytes make one stroke; 20 are refused";
  // Three records were sent but one point is stored: the records at -1 and -2 only open and close
  // the stroke.
  EXPECT_EQ(static_cast<const CTransformShape&>(canvas->ShapeAt(0)).m_sourcePoints.size(), 1u);

  // The phone's pen: a stroke of the current kind, then back to the arrow, which clears the ink.
  std::thread([] {
    PostImageCtrlBrushBegin(L"cat.png");
    // The pair at -1 opens the stroke and the pair at -2 closes it, which leaves two points
    // between them and one stray after.
    PostImageCtrlBrushPoints({{-1, -1}, {0.25f, 0.25f}, {0.75f, 0.75f}, {-2, -2}, {0.5f, 0.5f}}, L"cat.png");
  }).join();
  Settle();
  EXPECT_EQ(dialog->Mode(), kImagePenMode);
  ASSERT_EQ(canvas->ShapeCount(), 2u);
  EXPECT_EQ(static_cast<const CTransformShape&>(canvas->ShapeAt(1)).m_sourcePoints.size(), 2u)
      << "a point after the end marker has no stroke";
  std::thread([] { PostImageCtrlBrushEnd(L"cat.png"); }).join();
  Settle();
  EXPECT_EQ(dialog->Mode(), kImageArrowMode);
  // Going back to the arrow clears the earlier stroke sent as bytes too, not just the pen's.
  EXPECT_EQ(canvas->ShapeCount(), 0u);

  std::thread([] { PostImageCtrlDelete(L"cat.png"); }).join();
  ASSERT_TRUE(PumpMessagesUntil([this] { return manager->RegisteredIds().empty(); }));
}

TEST_F(ImageCtrlDialogManagerTest, MinimisedPicturesWaitBehindTheFloatButtonUntilRestored) {
  CImageControlDialogUI* dialog = Open(Picture("cat.png"));
  ASSERT_NE(dialog, nullptr);
  // A picture is open here and the answer is still false; in this test it turns true after the
  // restore and false again after CloseAll.
  EXPECT_FALSE(IsImageCtrlDialogShown()) << "before the first minimise";
  manager->OnDialogCallback(L"cat.png", kImageDialogsMinimise, dialog);
  EXPECT_FALSE(IsWindowVisible(dialog->GetHWND()));
  CImageCtrlFloatWindowUI& floatWindow = manager->FloatWindow();
  ASSERT_TRUE(floatWindow.IsLive());
  EXPECT_TRUE(floatWindow.Shown());

  manager->ShowAll(false);
  EXPECT_FALSE(floatWindow.Shown());
  // Showing everything again brings back the button alone, because hiding and showing does not
  // undo the minimise.
  manager->ShowAll(true);
  EXPECT_FALSE(IsWindowVisible(dialog->GetHWND())) << "still minimised";
  EXPECT_TRUE(IsWindowVisible(floatWindow.GetHWND()));
  const RECT monitor = GetSlideShowMonitorRect();
  const RECT button = WindowRect(floatWindow.GetHWND());
  // With a button 48 pixels square, the offsets of 164 and 88 leave 116 pixels to its right and 40
  // below it.
  EXPECT_EQ(button.left, monitor.right - 164);
  EXPECT_EQ(button.top, monitor.bottom - 88);
  EXPECT_EQ(button.right - button.left, 48);
  EXPECT_EQ(button.bottom - button.top, 48);

  // The button's click brings them back.
  DuiLib::TNotifyUI click;
  click.sType = L"click";
  click.pSender = floatWindow.GetPaintManager().FindControl(L"btn_image");
  ASSERT_NE(click.pSender, nullptr);
  // The notification is handed over directly, with the real button as sender, so no mouse input is
  // needed.
  static_cast<DuiLib::INotifyUI&>(floatWindow).Notify(click);
  EXPECT_FALSE(IsWindowVisible(floatWindow.GetHWND()));
  EXPECT_TRUE(IsWindowVisible(dialog->GetHWND()));
  EXPECT_TRUE(IsImageCtrlDialogShown());

  manager->CloseAll();
  EXPECT_TRUE(manager->RegisteredIds().empty());
  EXPECT_FALSE(floatWindow.IsLive());
  EXPECT_FALSE(IsImageCtrlDialogShown());
}

TEST_F(ImageCtrlDialogManagerTest, ADialogThatGoesWithTheShowsWindowLeavesTheRegistry) {
  HWND show = CreateWindowEx(0, L"OrvaEventBusFrame", L"show", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(show, nullptr);
  // Set before the picture is opened, so that its dialog is created under this window.
  manager->SetParentWindow(show);
  ASSERT_NE(Open(Picture("cat.png")), nullptr);
  // Destroying a window takes the windows it owns along, so the dialog goes without CloseDialog or
  // CloseAll being called.
  DestroyWindow(show);
  EXPECT_TRUE(PumpMessagesUntil([this] { return manager->RegisteredIds().empty(); }));
  // The manager outlives the test and would otherwise keep the handle of a destroyed window.
  manager->SetParentWindow(nullptr);
}

// Closed over a drawing panel that keeps the teacher's ink, the picture gives the foreground to the panel, which
// passes the show's keys on: the show, brought to the front, would cover the panel and its ink. Without a panel the
// show has it.
TEST_F(ImageCtrlDialogManagerTest, TheClosedPictureGivesTheForegroundToTheDrawingPanelOverTheShowOrElseToTheShow) {
  const HWND show = CreateWindowEx(0, L"OrvaEventBusFrame", L"show", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr,
                                   nullptr, nullptr, nullptr);
  ASSERT_NE(show, nullptr);
  g_hSlideShowWnd = show;
  CExternPanelManager& panels = CExternPanelManager::GetInstance();
  panels.ShowPanel(0x3643F9, true, true);
  ASSERT_NE(panels.Panel(), nullptr);
  const HWND panel = panels.Panel()->GetHWND();
  CImageControlDialogUI* dialog = Open(Picture("cat.png"));
  ASSERT_NE(dialog, nullptr);
  dialog->CloseDialog();
  EXPECT_EQ(GetForegroundWindow(), panel) << "the show took the foreground over the drawing panel";
  panels.ClosePanel();
  // The panel has to be gone before the second half, which checks who gets the foreground when
  // there is none.
  EXPECT_TRUE(PumpMessagesUntil([] { return CPanelWindowUI::Current() == nullptr; }));

  dialog = Open(Picture("cat.png"));
  ASSERT_NE(dialog, nullptr);
  dialog->CloseDialog();
  EXPECT_EQ(GetForegroundWindow(), show);
  // The global outlives the test, so it is cleared before the window it names is destroyed.
  g_hSlideShowWnd = nullptr;
  DestroyWindow(show);
}

TEST_F(ImageCtrlDialogManagerTest, WindowWorkOffTheUiThreadStopsTheProgram) {
  // The death test runs its statement in a child process, so this process's manager is untouched
  // and can still be closed by TearDown.
  EXPECT_DEATH(std::thread([this] { manager->CloseAll(); }).join(), "belongs to the UI thread");
}

}  // namespace
}  // namespace orva::test
