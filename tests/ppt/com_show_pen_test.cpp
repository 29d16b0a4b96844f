// In a running show: the pen left selected in its colour, lines drawn and
// erased by the erase key, the shown slide's notes, and its links: mail links
// skipped, web addresses opened through the desktop opener, anything else
// refused, and a link without an address followed once.
#include <gtest/gtest.h>

#include <thread>

#include "platform/win/shell_execute.h"
#include "tests/ppt/host_controller_fixture.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// The recorder program stands in for the desktop opener, so opening a link starts no browser and
// leaves a record of its arguments.
class ComShowPenTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    presentation = Presentation(2);
    std::filesystem::create_directories(Root() / "programs");
    // The copy needs this file name because Opened looks up the records under it.
    opener = Root() / "programs" / "xdg-open";
    CopyProgram(ToolsFolder() / "orva_recorder", opener);
    orva::win::SetDesktopOpener(opener.wstring());
  }
  void TearDown() override {
    orva::win::SetDesktopOpener(L"");
    // The global is cleared when this test started a show; tests without one leave it as they
    // found it.
    if (show) g_hSlideShowWnd = nullptr;
    HostControllerTest::TearDown();
  }
  // Returns the view already moved to the asked slide, with the global handle set before the move.
  SlideShowView Show(int slide = 1) {
    SlideShowWindow window = presentation.GetSlideShowSettings().Run();
    show = window.GetHWND();
    g_hSlideShowWnd = show;
    window.GetView().GotoSlide(slide);
    return window.GetView();
  }
  // Each call adds its own shape, so links are numbered in the order of the calls. The shapes lie
  // on top of each other, which does not matter as nothing is clicked.
  void Link(const std::wstring& address, const std::wstring& subAddress = {}) {
    Shape shape = SlideAt(1).GetShapes().AddShape(msoShapeRectangle, 10, 10, 50, 50);
    ActionSetting click = shape.GetActionSettings().Item(ppMouseClick);
    click.PutAction(ppActionHyperlink);
    click.GetHyperlink().PutAddress(address);
    if (!subAddress.empty()) click.GetHyperlink().PutSubAddress(subAddress);
  }
  // What the desktop opener was given, one entry per start, once starts stop coming.
  std::vector<std::string> Opened(size_t expected) {
    std::vector<std::string> opened;
    // The opener is a separate process, so its record arrives some time after the call returns.
    // Waiting for at least the expected number lets an extra start already on record show up in
    // the comparison.
    PumpMessagesUntil([&] { return RecordsOf("xdg-open").size() >= expected; });
    for (const Json::Value& record : RecordsOf("xdg-open")) opened.push_back(record["argv"][1].asString());
    return opened;
  }

  _Presentation presentation;
  std::filesystem::path opener;
  HWND show = nullptr;
};

TEST_F(ComShowPenTest, ThePenIsLeftSelectedInItsColour) {
  SlideShowView view = Show();
  // Pointer type 1 is the arrow and 2 the pen, so the pen is chosen by the controller and was not
  // selected before.
  ASSERT_EQ(view.GetPointerType(), 1);
  ASSERT_EQ(controller->SetPenColor(0x0000FF), 1);
  EXPECT_EQ(view.GetPointerType(), 2);
  EXPECT_EQ(view.GetPointerColor().GetRGB(), 0x0000FF);
}

TEST_F(ComShowPenTest, LinesDrawnAreErasedByTheEraseKey) {
  EXPECT_EQ(controller->SendEraseInkKey(0), 0) << "no show";
  SlideShowView view = Show();
  ASSERT_EQ(controller->DrawSlideShowLine(10, 10, 200, 200), 1);
  ASSERT_EQ(controller->DrawSlideShowLine(200, 10, 10, 200), 1);
  ASSERT_EQ(view.GetDrawnLineCount(), 2);
  ASSERT_EQ(controller->SendEraseInkKey(0), 1);
  // The key reaches the show window as a message, so the lines go once messages are pumped.
  // EraseSlideShowDrawing below is checked without pumping.
  EXPECT_TRUE(PumpMessagesUntil([&] { return view.GetDrawnLineCount() == 0; }));
  // A new line is needed, as the key has already removed the others and the second way would have
  // nothing to erase.
  ASSERT_EQ(controller->DrawSlideShowLine(10, 10, 20, 20), 1);
  ASSERT_EQ(controller->EraseSlideShowDrawing(), 1);
  EXPECT_EQ(view.GetDrawnLineCount(), 0);
}

TEST_F(ComShowPenTest, NotesAreReadWithTheSlideIndex) {
  // Placeholder 2 of a notes page is its text body. Slide 1 gets no text, which the second half of
  // the test needs.
  SlideAt(2).GetNotesPage().GetShapes().GetPlaceholders().Item(2).GetTextFrame().GetTextRange().PutText(
      L"Ask about halves");
  Show(2);
  std::wstring notes;
  int slide = 0;
  ASSERT_EQ(controller->GetShownSlideNotes(&notes, &slide), 1);
  EXPECT_EQ(notes, L"Ask about halves");
  EXPECT_EQ(slide, 2);
  presentation.GetSlideShowWindow().GetView().GotoSlide(1);
  // A marker that shows whether the call writes the text; the slide number is updated either way.
  notes = L"kept";
  ASSERT_EQ(controller->GetShownSlideNotes(&notes, &slide), 1);
  EXPECT_EQ(notes, L"kept") << "a slide without notes text leaves them";
  EXPECT_EQ(slide, 1);
}

// Leaving out the mail link, the numbers are 1 for http, 2 for the program, 3 for the file, 4 for
// the link without address and 5 for https. Refused links keep their numbers.
TEST_F(ComShowPenTest, OnlyWebLinksAreOpenedAndALinkWithoutAddressIsFollowedOnce) {
  Link(L"mailto:teacher@example.org");
  Link(L"http://example.org/a");
  Link(L"/usr/bin/xterm");
  Link(L"file:///etc/hosts");
  Link(L"", L"257,1,Slide 1");
  Link(L"https://example.org/b");
  Show();
  EXPECT_EQ(controller->OpenShownSlideHyperlink(9), 1) << "beyond the links";
  EXPECT_EQ(controller->OpenShownSlideHyperlink(2), 0) << "a program is refused";
  EXPECT_EQ(controller->OpenShownSlideHyperlink(3), 0) << "a file is refused";
  EXPECT_EQ(controller->OpenShownSlideHyperlink(4), 1);
  // With no address, the sub-address is followed inside the host behind a # sign.
  EXPECT_EQ(host->FollowedAddresses(), (std::vector<std::wstring>{L"#257,1,Slide 1"}));
  EXPECT_EQ(controller->OpenShownSlideHyperlink(1), 1);
  EXPECT_EQ(Opened(1), (std::vector<std::string>{"http://example.org/a"}))
      << "the mail link is not counted and the link after the followed one is not opened";
}

}  // namespace
}  // namespace orva::test
