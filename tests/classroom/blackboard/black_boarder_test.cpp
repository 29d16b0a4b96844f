// The blackboard window: its pages and their buttons, its pen, its templates
// and its file, with every change pushed to two phones on the LAN, the phone
// whose command caused a change left out. The windows are off-screen except
// where keys and the pointer come through a real X server.
#include "classroom/blackboard/black_boarder_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/controls/slider_tab_layout.h"
#include "app/services/blackboard_tool.h"
#include "classroom/blackboard/blackboard_file.h"
#include "classroom/blackboard/blackboard_tool.h"
#include "classroom/blackboard/template_item_ui.h"
#include "classroom/ink/line_shape.h"
#include "classroom/ink/page_container_ui.h"
#include "core/events/event_ids.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/dui/window_backend.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/app/controls/box_loop.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/event_catcher.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using orva::test::PumpMessagesUntil;

// Commands carry the user id and recorded packets are found by socket, so each id must stay paired
// with the socket that SetUp registers it under.
constexpr uint32_t kSteeringPhone = 801;
constexpr uint32_t kOtherPhone = 802;
constexpr PhoneSocket kSteeringSocket = 51;
constexpr PhoneSocket kOtherSocket = 52;

// A decoded push: sub is the packet's fourth word, ints everything after it, so ints[0] is the
// packet's fifth word.
struct SPush {
  uint32_t sub = 0;
  std::vector<int32_t> ints;
};

// A file that can't be opened gives an empty vector, not an error, so callers assert a size before
// they rely on the bytes.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class BlackBoarderTest : public orva::test::ProgramFolderTest {
 protected:
  // Everything the board reads at opening has to be in place before a test calls Open: resources,
  // the template catalogue and both phones. A failed assertion here skips the test body, but
  // TearDown still runs and must cope with a half-built fixture.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(orva::test::UseShippedResources());
    const std::filesystem::path templates = ToFsPath(TemplateCatalogueFolder());
    std::filesystem::create_directories(templates);
    // copy_file throws if the target exists, so the catalogue folder must not hold a template.txt
    // yet.
    std::filesystem::copy_file(orva::test::RunFolder() / "bin" / "Config" / "blackboard" / "template.txt", templates / "template.txt");
    auto* users = CMobileUserRegistry::GetInstance();
    ASSERT_TRUE(users->Register(kSteeringSocket, kSteeringPhone, kConnectionKindLan, L"Ann"));
    ASSERT_TRUE(users->Register(kOtherSocket, kOtherPhone, kConnectionKindLan, L"Ben"));
    m_frame.emplace();
  }
  // The board goes first, while the users and the event frame it may still call on while closing
  // exist. The display choices are put back last, once no window is left.
  void TearDown() override {
    if (CBlackBoarderUI* board = CBlackBoarderUI::Existing()) {
      if (board->GetHWND() != nullptr) DestroyWindow(board->GetHWND());
    }
    // Destroying the window doesn't end the instance at once; messages have to run until it is
    // gone. Otherwise the next test's GetInstance could hand back this test's board.
    PumpMessagesUntil([] { return CBlackBoarderUI::Existing() == nullptr; });
    CMobileUserRegistry::GetInstance()->Unregister(kSteeringPhone);
    CMobileUserRegistry::GetInstance()->Unregister(kOtherPhone);
    m_frame.reset();
    // Repeated for every test because the one that uses the X server switches both choices and may
    // leave early on a failed assertion.
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }

  // Since it goes through GetInstance, calling it after a close makes a new board, and pointers to
  // the old one are stale. Painting at once instead of waiting for a paint message gives the
  // controls their layout before the test reads positions or clicks.
  CBlackBoarderUI* Open() {
    CBlackBoarderUI* board = CBlackBoarderUI::GetInstance();
    board->OpenBlackBoard();
    board->GetPaintManager().Paint();
    return board;
  }
  // The pushes of the board (major 3, minor 15) a phone received, in order.
  std::vector<SPush> PushesTo(PhoneSocket socket) {
    std::vector<SPush> pushes;
    for (const auto& packet : m_lan.SentTo(socket)) {
      // Four words, 16 bytes, are needed to reach the sub-type. A packet of exactly that size is
      // kept and has empty ints.
      if (packet.size() < 16) continue;
      // The division drops trailing bytes that don't fill a word. A 24-byte packet gives six
      // words: words[3] becomes sub, and words[4] and words[5] become ints.
      std::vector<int32_t> words(packet.size() / 4);
      std::memcpy(words.data(), packet.data(), words.size() * 4);
      if (words[1] != 3 || words[2] != 15) continue;
      pushes.push_back(SPush{uint32_t(words[3]), std::vector<int32_t>(words.begin() + 4, words.end())});
    }
    return pushes;
  }
  // Returns copies taken at the time of the call, so a test must call it again to see pushes sent
  // later.
  std::vector<SPush> PushesWithSub(PhoneSocket socket, uint32_t sub) {
    std::vector<SPush> pushes;
    for (const SPush& push : PushesTo(socket)) {
      if (push.sub == sub) pushes.push_back(push);
    }
    return pushes;
  }
  // Clears the record of both phones at once; counts checked afterwards cover only what follows.
  void Forget() { m_lan.sent.clear(); }
  // Adds a finished stroke straight to the current page, with no pointer messages. The colour is
  // the board's stored one, already in swapped byte order, and the board takes ownership of the
  // stroke.
  void Draw(CBlackBoarderUI* board, std::initializer_list<POINT> points) {
    auto stroke = std::make_unique<CLineShape>();
    stroke->SetColor(board->m_dwPenColor);
    for (POINT p : points) stroke->AddPoint(p);
    board->AddShapeToCurrentPage(std::move(stroke));
  }
  // Marks the command as the steering phone's for exactly as long as it runs, which is what keeps
  // its change from being echoed there. Calls can't be nested: the inner one would clear the mark
  // for the rest of the outer one.
  void AsPhone(CBlackBoarderUI* board, const std::function<void()>& command) {
    board->m_bPhoneCommand = true;
    board->m_nPhoneUser = kSteeringPhone;
    command();
    board->m_bPhoneCommand = false;
    board->m_nPhoneUser = 0;
  }
  // The control must exist in the board's skin, because the result of the lookup is used
  // unchecked.
  std::wstring Label(CBlackBoarderUI* board, const wchar_t* name) {
    return board->GetPaintManager().FindControl(name)->GetText().GetData();
  }
  bool Enabled(CBlackBoarderUI* board, const wchar_t* name) {
    return board->GetPaintManager().FindControl(name)->IsEnabled();
  }

  // Optional so that a test can take the frame down, change the window backend and build it again.
  std::optional<orva::test::CEventBusFrame> m_frame;
  // Has the same connection kind the two users are registered with, so their pushes end up in this
  // record.
  CRecordingTransport m_lan{kConnectionKindLan};
};

}  // namespace

// The catchers are made before the board so that they don't miss what opening announces. In both
// events 0 is the value for an open board; closing sends 1 for the tool state.
TEST_F(BlackBoarderTest, OpeningWithoutAFileShowsOneEmptyPageAndTellsTheToolBarAndThePhones) {
  orva::test::CEventCatcher state(event_id::kScreenToolState);
  orva::test::CEventCatcher pencil(event_id::kPencilView);
  CBlackBoarderUI* board = Open();
  EXPECT_TRUE(board->m_bOpened);
  EXPECT_EQ(board->PageCount(), 1);
  EXPECT_EQ(board->CurrentIndex(), 0);
  EXPECT_EQ(Label(board, L"lblPageCurrentIndex"), L"1");
  EXPECT_EQ(Label(board, L"lblPageTotalCount"), L"1");
  EXPECT_FALSE(Enabled(board, L"btnPagePrevious"));
  EXPECT_FALSE(Enabled(board, L"btnPageNext"));
  EXPECT_TRUE(Enabled(board, L"btnPageAppend"));
  // The events arrive through the message loop, so they can't be checked straight after Open.
  ASSERT_TRUE(PumpMessagesUntil([&] { return !state.seen.empty() && !pencil.seen.empty(); }));
  EXPECT_EQ(state.seen[0].first, 0);
  EXPECT_EQ(pencil.seen[0].first, 0);

  // The board covers the monitor, and the phones learn the canvas inside it.
  RECT window{};
  GetWindowRect(board->GetHWND(), &window);
  EXPECT_EQ(window.right - window.left, board->m_nWindowWidth);
  const RECT canvas = board->Canvas();
  ASSERT_GT(canvas.right - canvas.left, 0);
  const POINT middle = board->CanvasPointFromNormalized(0.5f, 0.5f);
  // The half width is an integer division added to the left edge: a canvas from 10 to 111 is 101
  // wide and has its middle at 10 + 50 = 60.
  EXPECT_EQ(middle.x, (canvas.right - canvas.left) / 2 + canvas.left);
  for (PhoneSocket phone : {kSteeringSocket, kOtherSocket}) {
    ASSERT_EQ(PushesWithSub(phone, kBlackBoardOpened).size(), 1u);
    const std::vector<SPush> info = PushesWithSub(phone, kBlackBoardPageInfo);
    ASSERT_FALSE(info.empty());
    // Opening may tell the page state more than once; the last one has to carry the final canvas
    // width and height.
    EXPECT_EQ(info.back().ints,
              (std::vector<int32_t>{1, 1, canvas.right - canvas.left, canvas.bottom - canvas.top}));
  }

  // Opening again only refits and tells the phones once more.
  board->OpenBlackBoard();
  EXPECT_EQ(board->PageCount(), 1);
  EXPECT_EQ(PushesWithSub(kOtherSocket, kBlackBoardOpened).size(), 2u);
}

TEST_F(BlackBoarderTest, PageCommandsFromAPhoneChangeThePagesAndAreNotEchoedToThatPhone) {
  // pages and current describe the board before the command, with current counted from 0.
  // pushedValue is a number as the phones see it, counted from 1.
  struct SCase {
    const char* name;
    int pages;
    int current;
    bool append;  // else remove
    int expectedCount;
    int expectedCurrent;
    uint32_t pushed;
    int32_t pushedValue;
  };
  // In the first case the board is on index 1 of three pages. The new page goes in right behind it
  // at index 2, so the phones hear of page 3 and the count becomes 4. In the third, index 3 is
  // removed, told as page 4, and the selection falls back to index 2.
  const SCase cases[] = {
      {"appending on page 2 of 3 inserts page 3", 3, 1, true, 4, 2, kBlackBoardPageAdded, 3},
      {"removing the only page leaves a new empty one", 1, 0, false, 1, 0, kBlackBoardPageRemoved, 1},
      {"removing the last of four selects the new last", 4, 3, false, 3, 2, kBlackBoardPageRemoved, 4},
      {"a phone still appends past the buttons' 99", 99, 98, true, 100, 99, kBlackBoardPageAdded, 100},
      {"but not past 999: refused, the page state told again", 999, 998, true, 999, 998, kBlackBoardPageInfo, 999},
  };
  CBlackBoarderUI* board = Open();
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    // One board serves all cases, so each starts from a reset. The pages are then added as a
    // phone, a path not held to the buttons' limit, which the 999 case needs.
    board->ResetPages();
    while (board->PageCount() < test.pages) AsPhone(board, [&] { board->AppendPage(); });
    // Has to come before Forget, so that the pushes of the setup don't count towards the case.
    board->Pages()->SelectItemAnimated(test.current, false, true);
    Forget();
    // No messages are pumped between the command and the checks: pages, labels and pushes must all
    // be up to date when it returns.
    AsPhone(board, [&] { test.append ? board->AppendPage() : board->RemovePage(); });
    EXPECT_EQ(board->PageCount(), test.expectedCount);
    EXPECT_EQ(board->CurrentIndex(), test.expectedCurrent);
    EXPECT_EQ(Label(board, L"lblPageTotalCount"), std::to_wstring(test.expectedCount));
    EXPECT_EQ(Label(board, L"lblPageCurrentIndex"), std::to_wstring(test.expectedCurrent + 1));
    // Follows the page count whoever added the pages: at 100 pages the button is disabled although
    // a phone got there.
    EXPECT_EQ(Enabled(board, L"btnPageAppend"), test.expectedCount < CBlackBoarderUI::kButtonPageLimit);
    EXPECT_EQ(Enabled(board, L"btnPageNext"), test.expectedCurrent < test.expectedCount - 1);
    const std::vector<SPush> told = PushesWithSub(kOtherSocket, test.pushed);
    ASSERT_EQ(told.size(), 1u);
    // Page info carries the value checked here in its second word, the added and removed pushes in
    // their first.
    EXPECT_EQ(told[0].ints.at(test.pushed == kBlackBoardPageInfo ? 1 : 0), test.pushedValue);
    if (test.pushed != kBlackBoardPageInfo) {
      EXPECT_TRUE(PushesWithSub(kSteeringSocket, test.pushed).empty());
      // The new page's background state goes to every phone, the steering one too.
      EXPECT_EQ(PushesWithSub(kSteeringSocket, kBlackBoardBackground).size(), 1u);
    }
  }
}

// A slide has two states to check: while it runs the page buttons are disabled and the old page is
// still visible, and when it ends the buttons fit the new page and the old one is hidden.
TEST_F(BlackBoarderTest, TheButtonsSlideBetweenPagesAndKeepStillWhileTheySlide) {
  CBlackBoarderUI* board = Open();
  AsPhone(board, [&] { board->AppendPage(); });
  AsPhone(board, [&] { board->PreviousPage(); });
  Forget();
  orva::test::ClickControl(board->GetHWND(), L"btnPageNext");
  // Stops as soon as the slide has begun, so the checks below see it under way; the later pump
  // lets it finish.
  ASSERT_TRUE(orva::test::DispatchMessagesUntil([&] { return board->Pages()->IsSliding(); }));
  EXPECT_FALSE(Enabled(board, L"btnPageRemove"));
  EXPECT_FALSE(Enabled(board, L"btnPagePrevious"));
  EXPECT_TRUE(board->PageAt(0)->m_pFrame->IsVisible());
  ASSERT_TRUE(PumpMessagesUntil([&] { return !board->Pages()->IsSliding(); }));
  EXPECT_EQ(board->CurrentIndex(), 1);
  EXPECT_EQ(Label(board, L"lblPageCurrentIndex"), L"2");
  EXPECT_TRUE(Enabled(board, L"btnPageRemove"));
  EXPECT_TRUE(Enabled(board, L"btnPagePrevious"));
  EXPECT_FALSE(Enabled(board, L"btnPageNext"));
  EXPECT_FALSE(board->PageAt(0)->m_pFrame->IsVisible());
  // A click is the teacher's: every phone hears of the new page.
  EXPECT_EQ(PushesWithSub(kSteeringSocket, kBlackBoardBackground).back().ints.at(0), 2);

  // At the last page the next step does nothing.
  board->NextPage();
  EXPECT_FALSE(board->Pages()->IsSliding());
  EXPECT_EQ(board->CurrentIndex(), 1);
}

TEST_F(BlackBoarderTest, TheRemoveButtonAsksOnlyForAPageWithInkAndOnlyTheFirstAnswerRemoves) {
  CBlackBoarderUI* board = Open();
  // No box may open here: nothing is queued to answer it, and the call would wait in the box's own
  // loop.
  board->ConfirmRemovePage();
  EXPECT_EQ(board->PageCount(), 1) << "an empty first page stays";

  AsPhone(board, [&] { board->AppendPage(); });
  Draw(board, {{10, 10}, {40, 40}});
  // The refusal has to come first. It leaves two pages, so the same inked page is still there for
  // the second pass, whose answer brings the count to 1.
  for (const wchar_t* answer : {L"msgboxbtn2", L"msgboxbtn1"}) {
    std::wstring content;
    // ConfirmRemovePage doesn't return while the box is open, so the answer is queued beforehand
    // and runs inside the box's loop. It writes to content by reference, which is read only after
    // the call has returned.
    orva::test::InsideTheLoop([&] {
      HWND box = orva::test::OpenBox(L"MessageBox");
      ASSERT_NE(box, nullptr);
      content = orva::test::InBox(box, L"msgboxbtn1")->GetText().GetData();
      orva::test::ClickControl(box, answer);
    });
    board->ConfirmRemovePage();
    EXPECT_EQ(content, L"Remove");
    // Made a wstring so that the texts are compared and not two pointers.
    EXPECT_EQ(board->PageCount(), answer == std::wstring(L"msgboxbtn1") ? 1 : 2) << answer;
  }
  // An empty page other than the first goes without a question.
  AsPhone(board, [&] { board->AppendPage(); });
  board->ConfirmRemovePage();
  EXPECT_EQ(board->PageCount(), 1);
}

// Colours are stored with their first and third bytes exchanged: 0x00FF0000 becomes 0x000000FF.
// Exchanging them again on the way to the views would undo it, so the value is checked on the
// board and on each view.
TEST_F(BlackBoarderTest, APenColourIsSwappedOnceAndPutsEveryPageToThePen) {
  CBlackBoarderUI* board = Open();
  AsPhone(board, [&] { board->AppendPage(); });
  board->m_nMode = kPanelEraser;
  board->ApplyDrawMode();
  // The second page is current here, so finding the eraser on view 0 shows that the mode reaches
  // pages out of sight too.
  EXPECT_EQ(board->ViewAt(0)->m_nMode, kPanelEraser);
  board->SetPenColor(0x00FF0000);
  EXPECT_EQ(board->m_dwPenColor, 0x000000FFu);
  board->SetPenWidth(6);
  board->m_nMode = kPanelPointer;
  board->ApplyDrawMode();
  EXPECT_EQ(board->ViewAt(1)->GetBkColor(), 0u) << "the pointer lets clicks through";
  // Choosing a colour leaves pointer mode by itself, with no ApplyDrawMode call. The 0 is stored
  // as 0x010000, the value 0x000001 gives after the exchange.
  board->SetPenColor(0);
  for (int page = 0; page < board->PageCount(); ++page) {
    EXPECT_EQ(board->ViewAt(page)->m_nMode, kPanelPen);
    EXPECT_EQ(board->ViewAt(page)->m_dwPenColor, 0x010000u) << "black stays a colour, turned";
    EXPECT_EQ(board->ViewAt(page)->m_nPenWidth, 6);
    EXPECT_EQ(board->ViewAt(page)->GetBkColor(), CBlackboardPanelViewUI::kDrawingBackground);
  }
  board->ClearPanel();
  EXPECT_EQ(PushesWithSub(kSteeringSocket, kBlackBoardCleared).size(), 1u);
}

TEST_F(BlackBoarderTest, TemplatesTileThePageScrollByTheirWidthAndGoToThePhones) {
  CBlackBoarderUI* board = Open();
  auto* list = static_cast<DuiLib::CContainerUI*>(board->GetPaintManager().FindControl(L"template_list"));
  ASSERT_EQ(list->GetCount(), 5) << "loaded at opening, not shown";
  DuiLib::CControlUI* shown = board->GetPaintManager().FindControl(L"lay_template");
  EXPECT_FALSE(shown->IsVisible());
  orva::test::ClickControl(board->GetHWND(), L"btn_insert_template");
  ASSERT_TRUE(PumpMessagesUntil([&] { return shown->IsVisible(); }));
  // The list has just become visible; it needs a layout before its scroll range means anything.
  board->GetPaintManager().Paint();
  ASSERT_GT(list->GetScrollRange().cx, 0);
  orva::test::ClickControl(board->GetHWND(), L"next_template");
  ASSERT_TRUE(PumpMessagesUntil([&] { return list->GetScrollPos().cx != 0; }));
  // One step is an item's 88 plus the gap, cut off at the end of the range. With a gap of 10 that
  // is 98, but only 60 if the range ends there.
  EXPECT_EQ(list->GetScrollPos().cx, std::min<LONG>(list->GetChildPadding() + 88, list->GetScrollRange().cx));
  orva::test::ClickControl(board->GetHWND(), L"pre_template");
  ASSERT_TRUE(PumpMessagesUntil([&] { return list->GetScrollPos().cx == 0; }));
  EXPECT_TRUE(shown->IsVisible());

  // The grid tiles the page as many times as it fits; the phones get its net id and tiles.
  Forget();
  auto* grid = static_cast<CTemplateItemUI*>(list->GetItemAt(0));
  // The click goes by a name and not an index; the image path compared below shows that it was the
  // first item that was hit.
  orva::test::ClickControl(board->GetHWND(), L"template_item");
  ASSERT_TRUE(PumpMessagesUntil([&] { return board->BackgroundAt(0)->Shape() != nullptr; }));
  EXPECT_FALSE(shown->IsVisible());
  const CBackgroundShape* shape = board->BackgroundAt(0)->Shape();
  EXPECT_EQ(shape->GetImagePath(), grid->res);
  EXPECT_EQ(shape->m_tiles.rows, -1);
  EXPECT_EQ(shape->m_tiles.columns, -1);
  const std::vector<SPush> first = PushesWithSub(kOtherSocket, kBlackBoardBackground);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].ints.at(1), 1) << "the grid's net id";
  const size_t gridTiles = shape->m_tileRects.size();
  EXPECT_GT(gridTiles, 100u);

  // Another template replaces the values; its tiles are laid out again.
  board->SelectTemplateItemByNetId(5);
  // The same object is refilled, so the pointer taken earlier stays valid for the checks that
  // follow.
  EXPECT_EQ(board->BackgroundAt(0)->Shape(), shape) << "the shape is kept";
  EXPECT_EQ(shape->m_tiles.rows, 1);
  EXPECT_EQ(shape->m_tileRects.size(), 1u);
  EXPECT_EQ(PushesWithSub(kOtherSocket, kBlackBoardBackground).back().ints.at(1), 5);
  board->SelectTemplateItemByNetId(77);
  EXPECT_EQ(shape->m_tiles.rows, 1) << "an unknown net id does nothing";

  // The list goes when the focus leaves it for the page.
  board->ShowTemplateList(true);
  ASSERT_TRUE(shown->IsVisible());
  board->GetPaintManager().SetFocus(board->ViewAt(0));
  EXPECT_FALSE(shown->IsVisible());
}

TEST_F(BlackBoarderTest, EscapeOnTheScreenSavesThePagesAndTheNextOpeningRestoresThem) {
  // Skipped before anything is switched, so a machine without a display keeps the off-screen
  // setup.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // The frame must be down while the display and the backend are changed, and is built again on
  // the new ones.
  m_frame.reset();
  orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent);
  DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
  m_frame.emplace();
  Display* x = XOpenDisplay(nullptr);
  ASSERT_NE(x, nullptr);
  orva::test::CEventCatcher state(event_id::kScreenToolState);

  CBlackBoarderUI* board = Open();
  // The two pages get different content, a stroke on the first and a template on the second, so a
  // mix-up on loading would show.
  Draw(board, {{100, 100}, {300, 200}, {500, 120}});
  AsPhone(board, [&] { board->AppendPage(); });
  board->SelectTemplateItemByNetId(3);
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(board->GetHWND()) && orva::win::NativeWindowOf(board->GetHWND()) != 0; }));
  // With no window holding the focus, X sends keys to the window under the pointer, so the pointer
  // is put over the board first.
  XTestFakeMotionEvent(x, -1, 900, 500, 0);
  XSync(x, False);
  // Waits until the server itself reports a window under the pointer; a key sent before that could
  // reach nobody.
  ASSERT_TRUE(PumpMessagesUntil([&] {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(x, DefaultRootWindow(x), &root, &child, &rx, &ry, &wx, &wy, &mask);
    return child != 0;
  }));
  XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Escape), True, 0);
  // The release matters too: the server would otherwise go on holding Escape down after the test.
  XTestFakeKeyEvent(x, XKeysymToKeycode(x, XK_Escape), False, 0);
  // Nothing after this waits for a reply on this connection, so the keys would stay in its buffer
  // without the flush.
  XFlush(x);
  ASSERT_TRUE(PumpMessagesUntil([] { return CBlackBoarderUI::Existing() == nullptr; }));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !state.seen.empty() && state.seen.back().first == 1; }));
  EXPECT_EQ(PushesWithSub(kOtherSocket, kBlackBoardClosed).size(), 1u);
  const std::filesystem::path file = ToFsPath(BlackBoardFilePath());
  const std::vector<uint8_t> saved = FileBytes(file);
  ASSERT_GT(saved.size(), 7u);

  // A new instance; the old pointer died with the closed board.
  board = Open();
  ASSERT_EQ(board->PageCount(), 2);
  EXPECT_EQ(board->CurrentIndex(), 1) << "on the page that was current";
  EXPECT_EQ(Label(board, L"lblPageCurrentIndex"), L"2");
  ASSERT_EQ(board->ViewAt(0)->ShapeCount(), 1u);
  EXPECT_EQ(static_cast<const CLineShape&>(board->ViewAt(0)->ShapeAt(0)).GetPoints().size(), 3u);
  ASSERT_NE(board->BackgroundAt(1)->Shape(), nullptr);
  EXPECT_EQ(board->BackgroundAt(1)->Shape()->m_tiles.verticalGap, 12);
  // Loaded strokes take no more points.
  EXPECT_FALSE(board->AppendPointToCurrentPage(board->ViewAt(0)->LastShape(), 1, 1));

  // Closed by the button, the same pages give the same bytes.
  board->GetPaintManager().Paint();
  orva::test::ClickControl(board->GetHWND(), L"btnClose");
  ASSERT_TRUE(PumpMessagesUntil([] { return CBlackBoarderUI::Existing() == nullptr; }));
  // Loading and saving again must lose and reorder nothing, or the bytes would differ from the
  // first save.
  EXPECT_EQ(FileBytes(file), saved);
  XCloseDisplay(x);
}

TEST_F(BlackBoarderTest, ADamagedFileIsDeletedAndTheBoardStartsOnOneEmptyPage) {
  orva::test::CEventCatcher state(event_id::kScreenToolState);
  CBlackBoarderUI* board = Open();
  Draw(board, {{10, 10}, {20, 20}});
  // The system's close command closes the board as Escape does.
  SendMessage(board->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(PumpMessagesUntil([] { return CBlackBoarderUI::Existing() == nullptr; }));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !state.seen.empty() && state.seen.back().first == 1; }));
  const std::filesystem::path file = ToFsPath(BlackBoardFilePath());
  std::vector<uint8_t> bytes = FileBytes(file);
  ASSERT_GT(bytes.size(), 20u);
  // Flipping every bit is sure to change the byte, and the size check above keeps the offset
  // inside the file. The length stays the same, so the damage shows only in the content.
  bytes[12] ^= 0xFF;
  // The temporary stream is closed at the end of this statement, so the damaged bytes are on disk
  // before the board opens again.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                               std::streamsize(bytes.size()));
  board = Open();
  EXPECT_EQ(board->PageCount(), 1);
  EXPECT_EQ(board->ViewAt(0)->ShapeCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The tool must be installed before the slot is asked for it, and the reference isn't used after
// the uninstall. Only OpenBlackBoard creates a board; the other calls do nothing while there is
// none.
TEST_F(BlackBoarderTest, TheToolBarReachesTheBoardThroughItsSlot) {
  InstallBlackBoardTool();
  IBlackBoardTool& tool = BlackBoardToolSlot::Get();
  EXPECT_FALSE(tool.IsOpened());
  tool.AppendPage();  // no board yet: nothing
  EXPECT_EQ(CBlackBoarderUI::Existing(), nullptr);
  tool.OpenBlackBoard();
  ASSERT_TRUE(tool.IsOpened());
  EXPECT_EQ(tool.BoardWindow(), CBlackBoarderUI::Existing()->GetHWND());
  // Begin and end bracket the commands the way AsPhone does, but through the public interface.
  // Leaving out the end would make the teacher's next change count as the phone's.
  tool.BeginPhoneCommand(kSteeringPhone);
  tool.AppendPage();
  tool.SetDrawMode(kPanelEraser);
  tool.EndPhoneCommand();
  CBlackBoarderUI* board = CBlackBoarderUI::Existing();
  EXPECT_EQ(board->PageCount(), 2);
  EXPECT_EQ(board->ViewAt(1)->m_nMode, kPanelEraser);
  EXPECT_TRUE(PushesWithSub(kSteeringSocket, kBlackBoardPageAdded).empty());
  EXPECT_EQ(PushesWithSub(kOtherSocket, kBlackBoardPageAdded).size(), 1u);
  EXPECT_FALSE(board->m_bPhoneCommand);

  // Taken down at exit, the pages are saved.
  UninstallBlackBoardTool();
  EXPECT_FALSE(BlackBoardToolSlot::IsInstalled());
  // The uninstall only starts the closing; the file is read after the instance is gone.
  ASSERT_TRUE(PumpMessagesUntil([] { return CBlackBoarderUI::Existing() == nullptr; }));
  std::vector<uint8_t> payload;
  ASSERT_TRUE(ReadBlackBoardFile(BlackBoardFilePath(), payload));
  // The first byte of the payload is the page count.
  EXPECT_EQ(payload.at(0), 2) << "two pages";
}
