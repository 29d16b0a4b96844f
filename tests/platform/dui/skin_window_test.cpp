// The toolkit on the off-screen backend: a real window of the window layer,
// a skin read from tests/data, real painting into a PNG.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/dui/button_ui.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/timer.h"
#include "platform/win/tooltip.h"
#include "platform/win/window_placement.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::CSkinWindow;
using orva::test::PumpUntil;

// Each test gets its own program folder and its own open, painted window. Shown here, tests either
// post window messages and pump the queue until a notice turns up, or call the paint manager and
// the controls directly.
class SkinWindowTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests may use the window
    // without checking it again. TearDown still runs.
    ASSERT_NE(window.Open(), nullptr);
    window.GetPaintManager().Paint();
  }
  void TearDown() override {
    // A test may have destroyed the window itself, and its handle must not be destroyed a second
    // time.
    if (IsWindow(window.GetHWND())) DestroyWindow(window.GetHWND());
    ProgramFolderTest::TearDown();
  }
  // A missing control counts as a failure but yields an empty rectangle, so a caller that walks
  // many names goes on to report the rest instead of reading through null.
  RECT PosOf(const wchar_t* name) {
    DuiLib::CControlUI* control = window.Find(name);
    EXPECT_NE(control, nullptr) << "no control " << std::filesystem::path(name).string();
    return control ? control->GetPos() : RECT{};
  }
  // Searches everything the window has recorded since it was opened, as nothing in these tests
  // clears the notices. Type and sender must match in the same notice. A false answer therefore
  // covers the whole test so far, and a true one says nothing about when the notice came.
  bool Saw(const wchar_t* type, DuiLib::CControlUI* sender) {
    for (const auto& notice : window.notices) {
      if (notice.type == type && notice.sender == sender) return true;
    }
    return false;
  }
  CSkinWindow window;
};

// Right and bottom are exclusive: okBtn at 240 to 320 is 80 pixels wide.
struct ExpectedRect {
  const wchar_t* name;
  RECT rect;
};

// Vertical root with inset and child padding, fixed and shared heights,
// horizontal rows with fixed and shared widths, a two-column tile, a tab
// showing its second page with padding, a float badge at its pos.
const ExpectedRect kLayout[] = {
    {L"root", {0, 0, 400, 300}},        {L"header", {10, 10, 390, 50}},    {L"body", {10, 60, 390, 268}},
    {L"progress", {10, 278, 390, 290}}, {L"badge", {370, 0, 400, 20}},     {L"title", {10, 10, 230, 50}},
    {L"okBtn", {240, 10, 320, 50}},     {L"disabledBtn", {330, 10, 390, 50}}, {L"tiles", {10, 60, 190, 268}},
    {L"side", {200, 60, 390, 268}},     {L"tile0", {10, 60, 98, 110}},     {L"tile1", {102, 60, 190, 110}},
    {L"tile2", {10, 114, 98, 164}},     {L"optA", {200, 60, 390, 84}},     {L"optB", {200, 90, 390, 114}},
    {L"nameEdit", {200, 120, 390, 146}}, {L"pages", {200, 152, 390, 268}}, {L"page1", {205, 157, 385, 263}},
};

// The expected numbers follow from one another. The tiles area is 180 wide; less a gap of 4 that
// leaves 176, or 88 for each of two columns, so tile0 spans 10 to 98 and tile1 102 to 190. The
// next row starts 4 below 110, at 114. page1 lies 5 pixels inside pages on each side.
TEST_F(SkinWindowTest, NestedLayoutsPlaceNamedControlsAndThePaintingShowsThem) {
  for (const ExpectedRect& expected : kLayout) {
    RECT got = PosOf(expected.name);
    SCOPED_TRACE(std::filesystem::path(expected.name).string());
    EXPECT_EQ(got.left, expected.rect.left);
    EXPECT_EQ(got.top, expected.rect.top);
    EXPECT_EQ(got.right, expected.rect.right);
    EXPECT_EQ(got.bottom, expected.rect.bottom);
  }
  EXPECT_FALSE(window.Find(L"page0")->IsVisible());

  std::filesystem::path png = Root() / "main.png";
  ASSERT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
  struct Probe {
    int x, y;
    DWORD argb;
  };
  // The first three points lie in tile0, tile1 and tile2, the last in page1. (5, 200) is in the
  // root's inset, left of the body. (385, 10) belongs to the badge and to disabledBtn alike, so
  // its colour also shows that the float is painted over the row beneath. The colours are written
  // alpha first.
  const Probe probes[] = {{50, 100, 0xFF40A040}, {150, 100, 0xFFA04040}, {50, 150, 0xFF4040A0},
                          {385, 10, 0xFFFF8000}, {5, 200, 0xFFF0F0F0},   {300, 200, 0xFFFFF0C0}};
  for (const Probe& probe : probes) {
    EXPECT_EQ(orva::test::PixelOf(png, probe.x, probe.y), probe.argb) << probe.x << "," << probe.y;
  }
}

TEST_F(SkinWindowTest, ClickOnAButtonNotifiesWithThatButtonAndNotOnADisabledOne) {
  DuiLib::CControlUI* ok = window.Find(L"okBtn");
  orva::test::ClickAt(window, ok->GetPos());
  ASSERT_TRUE(PumpUntil([&] { return Saw(L"click", ok); }));

  // The leave is posted by hand, as no real pointer moves here. It must come after the click,
  // while the button is still the control under the pointer.
  PostMessage(window, WM_MOUSELEAVE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return Saw(L"mouseleave", ok); }));
  EXPECT_TRUE(Saw(L"mouseenter", ok));

  DuiLib::CControlUI* disabled = window.Find(L"disabledBtn");
  orva::test::ClickAt(window, disabled->GetPos());
  // There is no notice to wait for when none may come, so the queue is emptied first and only then
  // searched for the click.
  orva::test::PumpPending();
  EXPECT_FALSE(Saw(L"click", disabled));
}

TEST_F(SkinWindowTest, AnOptionGroupKeepsExactlyOneSelected) {
  auto* a = static_cast<DuiLib::COptionUI*>(window.Find(L"optA"));
  auto* b = static_cast<DuiLib::COptionUI*>(window.Find(L"optB"));
  // Without this starting state the later check that optA is not selected would prove nothing.
  ASSERT_TRUE(a->IsSelected());
  orva::test::ClickAt(window, b->GetPos());
  ASSERT_TRUE(PumpUntil([&] { return Saw(L"selectchanged", b); }));
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(a->IsSelected());
  // Clicking the selected one again keeps it selected.
  orva::test::ClickAt(window, b->GetPos());
  orva::test::PumpPending();
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(a->IsSelected());
}

TEST_F(SkinWindowTest, AnEditTakesTypedTextBackspaceAndReturn) {
  auto* edit = static_cast<DuiLib::CEditUI*>(window.Find(L"nameEdit"));
  orva::test::ClickAt(window, edit->GetPos());
  // The characters go to the window, which passes them to the focused control, hence the click
  // first. Two backspaces cut "Tsering" to "Tseri", and the "a" makes "Tseria". The return is
  // posted last, so once its notice is seen the earlier characters have been handled; it adds
  // nothing to the text.
  for (wchar_t ch : std::wstring(L"Tsering\b\ba\r")) PostMessage(window, WM_CHAR, ch, 0);
  ASSERT_TRUE(PumpUntil([&] { return Saw(L"return", edit); }));
  EXPECT_EQ(edit->GetText().Str(), L"Tseria");
  EXPECT_TRUE(Saw(L"textchanged", edit));
  EXPECT_TRUE(edit->IsFocused());

  edit->SetPasswordMode(true);
  std::filesystem::path png = Root() / "password.png";
  // Only the success of painting in password mode is checked here, not what the picture shows.
  EXPECT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
}

// A pane whose window did not have the keyboard (another window of the program had it) takes it with a click into
// its edit, so that the characters typed next reach that edit.
TEST_F(SkinWindowTest, AClickIntoAnEditGivesItsWindowTheKeyboardFromAnotherWindow) {
  CSkinWindow other;
  ASSERT_NE(other.Open(500, 20), nullptr);
  ::SetFocus(other.GetHWND());
  auto* edit = static_cast<DuiLib::CEditUI*>(window.Find(L"nameEdit"));
  orva::test::ClickAt(window, edit->GetPos());
  EXPECT_EQ(::GetFocus(), window.GetHWND());
  // Posted to whichever window has the keyboard, not to the fixture's window by name, so the
  // character reaches the edit only if the click really moved the focus.
  PostMessage(::GetFocus(), WM_CHAR, L'\u4E2D', 0);
  EXPECT_TRUE(PumpUntil([&] { return edit->GetText().Str() == L"\u4E2D"; }));
  // The fixture destroys only its own window, so this one has to go before the local object does.
  // The checks after the click are EXPECTs, which do not return early and skip this.
  DestroyWindow(other.GetHWND());
}

TEST_F(SkinWindowTest, ControlTimersReachTheControlUntilKilled) {
  DuiLib::CControlUI* tile = window.Find(L"tile0");
  int fired = 0;
  UINT id = 0;
  struct Counter {
    int* fired;
    UINT* id;
    bool OnEvent(void* param) {
      auto* event = static_cast<DuiLib::TEventUI*>(param);
      // The delegate hears the tile's other events too, so only timer events are counted.
      if (event->Type == DuiLib::UIEVENT_TIMER) {
        ++*fired;
        *id = static_cast<UINT>(event->wParam);
      }
      return true;
    }
  } counter{&fired, &id};
  tile->OnEvent += DuiLib::MakeDelegate(&counter, &Counter::OnEvent);
  ASSERT_TRUE(window.GetPaintManager().SetTimer(tile, 1087, 10));
  // Waiting for two shows that the timer repeats and is not a single shot.
  ASSERT_TRUE(PumpUntil([&] { return fired >= 2; }));
  // The event carries the number the caller chose, 1087.
  EXPECT_EQ(id, 1087u);
  EXPECT_TRUE(Saw(L"timer", tile));
  EXPECT_TRUE(window.GetPaintManager().KillTimer(tile, 1087));
  // A second kill finds nothing left under that number and says so.
  EXPECT_FALSE(window.GetPaintManager().KillTimer(tile, 1087));
}

TEST_F(SkinWindowTest, AnAsyncNoticeOfADestroyedSenderIsDropped) {
  auto* tiles = static_cast<DuiLib::CContainerUI*>(window.Find(L"tiles"));
  DuiLib::CControlUI* doomed = window.Find(L"tile2");
  DuiLib::CControlUI* kept = window.Find(L"tile1");
  // The doomed sender's notice is queued first. When the one from the kept sender has arrived, the
  // turn of the other has passed, so its absence at the end means it was dropped and is not merely
  // late.
  window.GetPaintManager().SendNotify(doomed, L"later", 0, 0, true);
  window.GetPaintManager().SendNotify(kept, L"later", 0, 0, true);
  // Nothing has been pumped yet, so an asynchronous notice must not have been delivered.
  EXPECT_FALSE(Saw(L"later", kept));
  ASSERT_TRUE(tiles->Remove(doomed));
  ASSERT_TRUE(PumpUntil([&] { return Saw(L"later", kept); }));
  // After the removal this pointer serves only as a value to compare and must not be read through.
  EXPECT_FALSE(Saw(L"later", doomed));
}

// Workers hand their results over as notices owning a heap value: the live
// sender's arrive on the window's thread, the destroyed sender's are freed.
TEST_F(SkinWindowTest, AsyncNoticesFromWorkersArriveOnTheWindowsThreadOrAreFreed) {
  auto* tiles = static_cast<DuiLib::CContainerUI*>(window.Find(L"tiles"));
  DuiLib::CControlUI* doomed = window.Find(L"tile2");
  DuiLib::CControlUI* kept = window.Find(L"tile1");
  // freeValue is handed over from the worker threads, so its counter is atomic. The delivery
  // counter is a plain int because the delegate is expected on the window's thread, the one
  // running this test.
  std::atomic<int> freed{0};
  std::vector<std::thread::id> deliveredOn;
  int delivered = 0;
  kept->OnNotify += DuiLib::CDelegate(this, [&](void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg->sType != L"result") return true;
    deliveredOn.push_back(std::this_thread::get_id());
    // Whoever receives the notice owns the value and deletes it. freeValue is for notices that are
    // never delivered, so each value is deleted by one of the two and not by both.
    delete reinterpret_cast<int*>(msg->lParam);
    ++delivered;
    return true;
  });
  auto freeValue = [&freed](const DuiLib::TNotifyUI& msg) {
    delete reinterpret_cast<int*>(msg.lParam);
    ++freed;
  };
  constexpr int kPerWorker = 50;
  std::vector<std::thread> workers;
  for (DuiLib::CControlUI* sender : {kept, doomed}) {
    workers.emplace_back([&, sender] {
      for (int i = 0; i < kPerWorker; ++i) {
        window.GetPaintManager().SendNotifyAsync(sender, L"result", 0, reinterpret_cast<LPARAM>(new int(i)),
                                                 freeValue);
      }
    });
  }
  // The join comes before the removal, so no worker can still name the doomed sender once it is
  // gone. Nothing is pumped meanwhile, so all 100 notices are still waiting.
  for (std::thread& worker : workers) worker.join();
  ASSERT_TRUE(tiles->Remove(doomed));
  // The removal itself frees the 50 values, before any message is pumped.
  EXPECT_EQ(freed.load(), kPerWorker);
  ASSERT_TRUE(PumpUntil([&] { return delivered == kPerWorker; }));
  for (const std::thread::id& thread : deliveredOn) EXPECT_EQ(thread, std::this_thread::get_id());
  // Still 50: freeValue was not called for the delivered notices, whose values the delegate has
  // already deleted.
  EXPECT_EQ(freed.load(), kPerWorker);
}

TEST_F(SkinWindowTest, ValuesAndPagesChangeWithTheirNotices) {
  auto* progress = static_cast<DuiLib::CProgressUI*>(window.Find(L"progress"));
  progress->SetValue(42);
  // A value beyond the range is held at its upper end, so 42 becomes 10.
  EXPECT_EQ(progress->GetValue(), 10);
  EXPECT_TRUE(Saw(L"valuechanged", progress));

  auto* pages = static_cast<DuiLib::CTabLayoutUI*>(window.Find(L"pages"));
  // An index without a page is refused and leaves the current page, 1, selected.
  EXPECT_FALSE(pages->SelectItem(5));
  EXPECT_EQ(pages->GetCurSel(), 1);
  EXPECT_TRUE(pages->SelectItem(0));
  EXPECT_TRUE(window.Find(L"page0")->IsVisible());
  EXPECT_FALSE(window.Find(L"page1")->IsVisible());
  EXPECT_TRUE(Saw(L"tabselect", pages));
}

}  // namespace

namespace {

// Escape is kept from the controls unless the window says otherwise; Return goes on.
class KeyWatchingWindow : public orva::test::CSkinWindow {
 public:
  std::vector<WPARAM> keysSeen;

 protected:
  LRESULT OnKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) override {
    keysSeen.push_back(key);
    // Marks the key as not handled, so that watching it does not use it up.
    handled = FALSE;
    return 0;
  }
};

struct HitCase {
  POINT client;
  LRESULT hit;
};

// Caption 0,0,0,50 (the header row) and a 4-pixel size box on the 400x300 skin.
const HitCase kHits[] = {
    {{100, 30}, HTCAPTION},  {{250, 30}, HTCLIENT},  // the title label drags, the OK button clicks
    {{100, 100}, HTCLIENT},  {{1, 150}, HTLEFT},     {{398, 298}, HTBOTTOMRIGHT},
    {{200, 2}, HTTOP},
};

TEST_F(SkinWindowTest, TheSizeBoxAndCaptionAnswerHitTestsAndEmptyOnesLeaveThemToTheWindow) {
  RECT frame{};
  GetWindowRect(window, &frame);
  auto hitAt = [&](POINT client) {
    // The message takes screen coordinates, y in the high word and x in the low. The client point
    // is added straight to the window's corner, which holds only while the client area starts
    // there. The mask keeps a negative x from spilling into y. With the window at (100, 50),
    // client (100, 30) becomes x 200 and y 80.
    return SendMessage(window, WM_NCHITTEST, 0,
                       static_cast<LPARAM>(((frame.top + client.y) << 16) | ((frame.left + client.x) & 0xFFFF)));
  };
  // Kept for comparison at the end, so the test need not know what the window answers by itself.
  const LRESULT before = hitAt({100, 30});
  window.GetPaintManager().SetCaptionRect({0, 0, 0, 50});
  window.GetPaintManager().SetSizeBox({4, 4, 4, 4});
  for (const HitCase& hit : kHits) {
    // The point (200, 2) lies in the caption and in the top 4 pixels, and the answer HTTOP shows
    // that the size box is asked first. (398, 298) is within 4 pixels of two edges and so gives
    // the corner.
    EXPECT_EQ(hitAt(hit.client), hit.hit) << hit.client.x << "," << hit.client.y;
  }
  window.GetPaintManager().SetCaptionRect({});
  window.GetPaintManager().SetSizeBox({});
  EXPECT_EQ(hitAt({100, 30}), before);
}

TEST_F(SkinWindowTest, EscapeIsSwallowedByDefaultAndReturnGoesOn) {
  KeyWatchingWindow keys;
  ASSERT_NE(keys.Open(), nullptr);
  PostMessage(keys, WM_KEYDOWN, 0x1B, 0);
  PostMessage(keys, WM_KEYDOWN, 0x0D, 0);
  PostMessage(keys, WM_KEYDOWN, 0x41, 0);
  orva::test::PumpPending();
  // Escape (0x1B) is missing while Return and the letter A arrive in order. The extra parentheses
  // keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(keys.keysSeen, (std::vector<WPARAM>{0x0D, 0x41}));
  DestroyWindow(keys);
}

}  // namespace

TEST_F(SkinWindowTest, AControlsTipShowsWhileThePointerRestsOnItAndGoesWhenItMovesOn) {
  DuiLib::CControlUI* ok = window.Find(L"okBtn");
  ok->SetToolTip(L"Accept the changes");
  const LPARAM onOk = orva::test::PointAt(ok->GetPos());
  const LPARAM onTitle = orva::test::PointAt(PosOf(L"title"));
  PostMessage(window, WM_MOUSEMOVE, 0, onOk);
  // The hover message is posted as well, so the test need not wait for the system's own hover
  // time.
  PostMessage(window, WM_MOUSEHOVER, 0, onOk);
  HWND tip = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    // The tip window may not exist at first, so the search is repeated on each turn of the pump.
    // The handle found last stays in tip for the checks that follow.
    tip = FindWindow(TOOLTIPS_CLASS, nullptr);
    return tip && IsWindowVisible(tip);
  })) << "no tip while the pointer rests on the button";
  wchar_t text[64] = {};
  TOOLINFO tool;
  tool.hwnd = window.GetHWND();
  // A tooltip finds its tool by window and id together; here the window's handle is used for both.
  tool.uId = reinterpret_cast<UINT_PTR>(window.GetHWND());
  tool.lpszText = text;
  SendMessage(tip, TTM_GETTEXT, 64, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"Accept the changes");

  PostMessage(window, WM_MOUSEMOVE, 0, onTitle);
  PostMessage(window, WM_MOUSEHOVER, 0, onTitle);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); })) << "the tip stayed on a control without one";
}

// Moved by the pointer itself, not by posted messages: the tip that came while it rested on a control goes when it
// leaves the window for none of ours, and the control is no longer hot.
TEST_F(SkinWindowTest, AControlsTipGoesWhenThePointerLeavesTheWindow) {
  DuiLib::CControlUI* ok = window.Find(L"okBtn");
  ok->SetToolTip(L"Accept the changes");
  const RECT box = ok->GetPos();
  POINT onOk{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  // The pointer message carries a screen point, while GetPos gives client coordinates: the
  // button's centre is (280, 30) before this conversion.
  ClientToScreen(window.GetHWND(), &onOk);
  auto point = [&](orva::win::EPointerEvent kind) {
    PostMessage(window.GetHWND(), orva::win::WM_ORVA_POINTER, kind, orva::win::PackScreenPoint(onOk));
  };
  point(orva::win::kPointerMove);
  HWND tip = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    tip = FindWindow(TOOLTIPS_CLASS, nullptr);
    return tip && IsWindowVisible(tip);
  })) << "no tip while the pointer rests on the button";
  point(orva::win::kPointerLeave);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); })) << "the tip stayed after the pointer left";
  auto* button = dynamic_cast<DuiLib::CButtonUI*>(ok);
  ASSERT_NE(button, nullptr);
  // Only the hot bit is tested, as the state may hold other bits at the same time.
  EXPECT_EQ(button->GetButtonState() & DuiLib::UISTATE_HOT, 0u) << "the button stayed hot";
}

// A window put away while one of its controls shows a tip, as a panel gives way to the next, takes the tip with it.
TEST_F(SkinWindowTest, AControlsTipGoesWhenItsWindowIsHidden) {
  DuiLib::CControlUI* ok = window.Find(L"okBtn");
  ok->SetToolTip(L"Accept the changes");
  const LPARAM onOk = orva::test::PointAt(ok->GetPos());
  PostMessage(window, WM_MOUSEMOVE, 0, onOk);
  PostMessage(window, WM_MOUSEHOVER, 0, onOk);
  HWND tip = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    tip = FindWindow(TOOLTIPS_CLASS, nullptr);
    return tip && IsWindowVisible(tip);
  })) << "no tip while the pointer rests on the button";
  // No leave or further move is posted, so hiding the window is the only thing here that can take
  // the tip away.
  ShowWindow(window.GetHWND(), SW_HIDE);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); })) << "the tip stayed after its window went";
}
