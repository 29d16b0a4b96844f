// Cards dragged onto the slide with the real pointer, through the X server:
// the side panel stands at the right of the main window and the presentation
// host's window lies under the rest. A picture card of the old family enters
// the in-memory host at the drop point through the controller manager, a
// factory card hands the drop point to its handler; a move of 10 pixels opens
// no drag window, and a release over the panel, over the top 205 pixels of the
// main window or beside the host's window inserts nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/controls/drag_dialog.h"
#include "platform/dui/x11_backend.h"
#include "platform/win/window_placement.h"
#include "resource/card/card_drag.h"
#include "resource/card/card_factory.h"
#include "resource/card/skin/local_media_items.h"
#include "resource/card/variant_cards.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/resource/recording_item_handler.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orva::test {
namespace {

using namespace PowerPoint;

constexpr RECT kMainWindow{0, 0, 1500, 900};
constexpr RECT kHostWindow{0, 0, 1250, 900};
constexpr RECT kPanel{1260, 240, 1660, 840};

class CardDragDisplayTest : public HostCardTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // Before any window: the fixture's windows are made on the display chosen now.
    ASSERT_STREQ(DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    HostCardTest::SetUp();
    ItemHandlerFactorySlot::Install(&m_handlers);
    m_host = CreateWindowEx(0, L"OrvaHostCardMain", L"", WS_POPUP | WS_VISIBLE, kHostWindow.left, kHostWindow.top,
                            kHostWindow.right - kHostWindow.left, kHostWindow.bottom - kHostWindow.top, nullptr,
                            nullptr, nullptr, nullptr);
    g_hPPTWnd = m_host;
    ::MoveWindow(m_main, kMainWindow.left, kMainWindow.top, kMainWindow.right - kMainWindow.left,
                 kMainWindow.bottom - kMainWindow.top, TRUE);
    ::MoveWindow(m_window.GetHWND(), kPanel.left, kPanel.top, kPanel.right - kPanel.left, kPanel.bottom - kPanel.top,
                 TRUE);
    m_window.ShowWindow(true, false);
    Presentation(1);
  }
  void TearDown() override {
    if (m_x == nullptr) return;
    g_hPPTWnd = nullptr;
    if (m_host != nullptr) DestroyWindow(m_host);
    ItemHandlerFactorySlot::Install(nullptr);
    HostCardTest::TearDown();
    XCloseDisplay(m_x);
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::OffScreen);
  }

  bool PanelViewable() {
    const auto panel = static_cast<Window>(static_cast<DuiLib::CX11Backend&>(DuiLib::WindowBackend()).XWindowOf(
        m_window.GetHWND()));
    XWindowAttributes attributes{};
    return panel != 0 && XGetWindowAttributes(m_x, panel, &attributes) && attributes.map_state == IsViewable;
  }
  // The middle of the card's picture, on the screen.
  POINT PictureCentre(DuiLib::CControlUI* card) {
    m_window.GetPaintManager().Paint();
    DuiLib::CControlUI* image = m_window.GetPaintManager().FindSubControlByName(card, L"image");
    const RECT box = image != nullptr ? image->GetPos() : card->GetPos();
    return {kPanel.left + (box.left + box.right) / 2, kPanel.top + (box.top + box.bottom) / 2};
  }
  void MovePointer(POINT to) {
    XTestFakeMotionEvent(m_x, -1, to.x, to.y, 0);
    XFlush(m_x);
  }
  void Button(bool down) {
    XTestFakeButtonEvent(m_x, 1, down ? True : False, 0);
    XFlush(m_x);
  }
  // Until the panel has handled the pointer's move to that screen point.
  bool PanelSawMoveTo(POINT screen) {
    const POINT client{screen.x - kPanel.left, screen.y - kPanel.top};
    return PumpUntil([&] {
      return m_window.pointer.lastMove.x == client.x && m_window.pointer.lastMove.y == client.y;
    });
  }
  bool DragWindowShows() { return ::IsWindowVisible(SharedDragWindow().GetHWND()) != FALSE; }

  // Presses on the card, moves past the drag threshold, waits for the drag window, then releases at `to`.
  void Drag(DuiLib::CControlUI* card, POINT to) { DragFrom(PictureCentre(card), to); }
  void DragFrom(POINT from, POINT to) {
    const int releases = m_window.pointer.releases;
    MovePointer(from);
    ASSERT_TRUE(PanelSawMoveTo(from));
    Button(true);
    const POINT past{from.x - 8, from.y + 3};
    MovePointer(past);
    ASSERT_TRUE(PanelSawMoveTo(past));
    ASSERT_TRUE(PumpUntil([&] { return DragWindowShows(); })) << "eleven pixels start a drag";
    MovePointer(to);
    ASSERT_TRUE(PanelSawMoveTo(to)) << "the panel keeps the pointer while the button is down";
    Button(false);
    ASSERT_TRUE(PumpUntil([&] { return m_window.pointer.releases == releases + 1; }));
    EXPECT_FALSE(DragWindowShows()) << "the release hides the drag window";
  }

  CLocalPhotoItemUI* PictureCard() {
    const std::filesystem::path file = Home() / "teacher" / "cell.png";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << PngOf(300, 200);
    return m_window.AddLocal<CLocalPhotoItemUI>([] { return new CLocalPhotoItemUI; }, FromFsPath(file), L"cell");
  }
  CResourceItemExUI* FactoryPictureCard() {
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 3, 0, true));
    EXPECT_NE(card, nullptr);
    if (card == nullptr) return nullptr;
    CByteStream record(256);
    for (const wchar_t* text : {L"id-leaf", L"Leaf", L"http://cloud/leaf.png", L"", L"md5", L""}) {
      record.WriteWString(text);
    }
    record.position = 0;
    CShadowItemUI::ForwardToHandler(card, record);
    m_window.List()->Add(card);
    return card;
  }
  std::vector<CRecordingItemHandler::SCall> Inserts(CStyleItemUI* card) {
    std::vector<CRecordingItemHandler::SCall> found;
    for (const auto& call : dynamic_cast<CRecordingItemHandler&>(*card->GetHandler()).calls) {
      if (call.what == L"insert") found.push_back(call);
    }
    return found;
  }
  // Where the slide's last shape has its middle, in screen pixels of the host's view.
  POINT LastShapeCentre() {
    Shapes shapes = ActiveSlide(1).GetShapes();
    Shape shape = shapes.Item(VARIANT::I4(shapes.GetCount()));
    DocumentWindow view = app.GetActiveWindow();
    return {view.PointsToScreenPixelsX(shape.GetLeft() + shape.GetWidth() / 2),
            view.PointsToScreenPixelsY(shape.GetTop() + shape.GetHeight() / 2)};
  }

  Display* m_x = nullptr;
  HWND m_host = nullptr;
  CRecordingHandlerFactory m_handlers;
};

TEST_F(CardDragDisplayTest, APictureDroppedOnTheSlideEntersItWhereItWasDropped) {
  CLocalPhotoItemUI* picture = PictureCard();
  CResourceItemExUI* factoryCard = FactoryPictureCard();
  ASSERT_TRUE(picture && factoryCard);
  ASSERT_TRUE(PumpUntil([&] { return PanelViewable(); }));
  const int shapesBefore = ActiveSlide(1).GetShapes().GetCount();

  const POINT drop{600, 500};
  Drag(picture, drop);
  ASSERT_TRUE(InsertsFinished(1));
  EXPECT_EQ(InsertResult(0).second, 1) << "the controller manager inserted the picture";
  ASSERT_EQ(ActiveSlide(1).GetShapes().GetCount(), shapesBefore + 1);
  EXPECT_EQ(ActiveSlide(1).GetShapes().Item(VARIANT::I4(shapesBefore + 1)).GetType(), msoPicture);
  const POINT centre = LastShapeCentre();
  EXPECT_NEAR(centre.x, drop.x, 1);
  EXPECT_NEAR(centre.y, drop.y, 1);
  EXPECT_EQ(picture->DropPoint().x, -1) << "the drop point is used once";

  const POINT second{300, 700};
  Drag(factoryCard, second);
  const auto inserts = Inserts(factoryCard);
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].point.x, second.x);
  EXPECT_EQ(inserts[0].point.y, second.y);
  EXPECT_EQ(inserts[0].trigger, factoryCard);
}

// The badge row lies over the top of the picture; it only shows, so a press on it, its spacer or its badge drags the
// card as a press on the picture below does.
TEST_F(CardDragDisplayTest, APressOnTheBadgesOverAFactoryCardsPictureDragsTheCard) {
  CResourceItemExUI* card = FactoryPictureCard();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return PanelViewable(); }));
  DuiLib::CPaintManagerUI& manager = m_window.GetPaintManager();
  DuiLib::CControlUI* badge = manager.FindSubControlByName(card, L"downloaded_icon");
  ASSERT_NE(badge, nullptr);
  badge->SetVisible(true);
  manager.Paint();
  const RECT row = manager.FindSubControlByName(card, L"hori_empty")->GetPos();
  const RECT shown = badge->GetPos();
  ASSERT_GT(shown.right, shown.left) << "the downloaded badge takes no room";
  const struct {
    const char* where;
    POINT press;
  } kBadges[] = {
      {"the badge row's spacer", {row.left + 4, (row.top + row.bottom) / 2}},
      {"the downloaded badge", {(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2}},
  };
  const POINT drop{500, 600};
  size_t inserted = 0;
  for (const auto& place : kBadges) {
    SCOPED_TRACE(place.where);
    DragFrom({kPanel.left + place.press.x, kPanel.top + place.press.y}, drop);
    const auto inserts = Inserts(card);
    ASSERT_EQ(inserts.size(), ++inserted);
    EXPECT_EQ(inserts.back().point.x, drop.x);
    EXPECT_EQ(inserts.back().point.y, drop.y);
  }
}

TEST_F(CardDragDisplayTest, TenPixelsOpenNoDragAndAReleaseOffTheSlideInsertsNothing) {
  CLocalPhotoItemUI* picture = PictureCard();
  CResourceItemExUI* factoryCard = FactoryPictureCard();
  ASSERT_TRUE(picture && factoryCard);
  ASSERT_TRUE(PumpUntil([&] { return PanelViewable(); }));

  // Ten pixels, both axes together, are still a click.
  const POINT from = PictureCentre(picture);
  MovePointer(from);
  ASSERT_TRUE(PanelSawMoveTo(from));
  Button(true);
  const POINT ten{from.x - 6, from.y + 4};
  MovePointer(ten);
  ASSERT_TRUE(PanelSawMoveTo(ten));
  EXPECT_FALSE(DragWindowShows());
  Button(false);
  ASSERT_TRUE(PumpUntil([&] { return m_window.pointer.releases == 1; }));

  const struct {
    const char* where;
    POINT release;
  } kOffTheSlide[] = {
      {"over the panel", {kPanel.left + 20, kPanel.top + 400}},
      {"in the top 205 pixels of the main window, over the host", {600, 204}},
      {"left of the panel but beside the host's window", {kHostWindow.right + 4, 500}},
      {"below the main window", {600, kMainWindow.bottom + 20}},
  };
  for (const auto& place : kOffTheSlide) {
    SCOPED_TRACE(place.where);
    Drag(picture, place.release);
    Drag(factoryCard, place.release);
  }
  // A last drop onto the slide: inserts queue in order, so any earlier one would come first.
  const POINT witness{700, 206};
  Drag(picture, witness);
  ASSERT_TRUE(InsertsFinished(1));
  PumpWindowMessages();
  EXPECT_EQ(inserts.seen.size(), 1u);
  const POINT centre = LastShapeCentre();
  EXPECT_NEAR(centre.x, witness.x, 1);
  EXPECT_NEAR(centre.y, witness.y, 1);
  EXPECT_TRUE(Inserts(factoryCard).empty());
}

}  // namespace
}  // namespace orva::test
