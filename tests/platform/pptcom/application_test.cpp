// The application's windows and command bars, and the document window's
// coordinates and panes.
#include <gtest/gtest.h>

#include "platform/pptcom/object_model.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

class CRecordingWindows : public IHostWindows {
 public:
  struct Window {
    std::wstring className;
    std::wstring title;
    HWND parent;
    bool destroyed = false;
  };
  HWND CreateHostWindow(const std::wstring& className, const std::wstring& title, HWND parent) override {
    windows.push_back({className, title, parent});
    return reinterpret_cast<HWND>(windows.size());
  }
  void DestroyHostWindow(HWND window) override { windows[reinterpret_cast<size_t>(window) - 1].destroyed = true; }
  const Window& Of(HWND window) const { return windows[reinterpret_cast<size_t>(window) - 1]; }
  std::vector<Window> windows;
};

class ApplicationTest : public PresentationHostTest {};

TEST(HostWindowsTest, TheHostsWindowsCarryTheirClassesAndParents) {
  struct Case {
    const wchar_t* version;
    const wchar_t* frameClass;
  } cases[] = {{L"12.0", kFrameClass2007}, {L"14.0", kFrameClass}, {L"16.0", kFrameClass}};
  for (const auto& c : cases) {
    auto windows = std::make_shared<CRecordingWindows>();
    CHostOptions options;
    options.version = c.version;
    options.windows = windows;
    auto host = CPresentationHost::Create(options);
    _Application app = host->Application();
    EXPECT_EQ(windows->Of(app.GetHWND()).className, c.frameClass);

    _Presentation presentation = app.GetPresentations().Add();
    presentation.GetSlides().Add(1, ppLayoutBlank);
    HWND document = presentation.GetWindows().Item(1).GetHWND();
    EXPECT_EQ(windows->Of(document).className, kDocumentClass);
    EXPECT_EQ(windows->Of(windows->Of(document).parent).className, kMdiClientClass);
    EXPECT_EQ(windows->Of(windows->Of(windows->Of(document).parent).parent).className, c.frameClass);
    const auto thumbnails = std::find_if(windows->windows.begin(), windows->windows.end(), [&](const auto& w) {
      return w.title == kThumbnailsPaneTitle;
    });
    ASSERT_NE(thumbnails, windows->windows.end());
    EXPECT_EQ(thumbnails->className, kPaneClass);
    EXPECT_EQ(thumbnails->parent, document);

    HWND show = presentation.GetSlideShowSettings().Run().GetHWND();
    EXPECT_EQ(windows->Of(show).className, kSlideShowClass);
    presentation.GetSlideShowWindow().GetView().Exit();
    EXPECT_TRUE(windows->Of(show).destroyed);
    presentation.Close();
    EXPECT_TRUE(windows->Of(document).destroyed);
  }
}

TEST_F(ApplicationTest, CommandBarControlsRunTheHostsCommands) {
  CommandBars bars = app.GetCommandBars();
  EXPECT_FALSE(static_cast<bool>(bars.FindControl(VARIANT::Missing(), VARIANT::Int(4242), VARIANT::Missing(),
                                                  VARIANT::Missing())));

  bars.FindControl(VARIANT::Missing(), VARIANT::Int(kControlNewPresentation), VARIANT::Missing(), VARIANT::Missing())
      .Execute();
  ASSERT_EQ(app.GetPresentations().GetCount(), 1);
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kNewPresentation, kAfterNewPresentation}));

  _Presentation presentation = app.GetActivePresentation();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  presentation.GetSlides().Add(2, ppLayoutBlank);
  presentation.GetSlides().Item(1).Select();
  CommandBarControl newSlide =
      bars.FindControl(VARIANT::Missing(), VARIANT::Int(kControlNewSlide), VARIANT::Missing(), VARIANT::Missing());
  newSlide.Execute();
  EXPECT_EQ(presentation.GetSlides().GetCount(), 3);
  EXPECT_EQ(_Slide::FromDispatch(app.GetActiveWindow().GetView().GetSlide()).GetSlideIndex(), 2)
      << "the new slide follows the current one and becomes current";

  newSlide.PutEnabled(VARIANT_FALSE);
  EXPECT_THROW(newSlide.Execute(), _com_error);
}

TEST_F(ApplicationTest, UndoAndRedoListTheirEntriesMostRecentFirst) {
  host->PushUndoEntry(L"Typing");
  host->PushUndoEntry(L"Insert Picture");
  auto control = [&](int32_t id) {
    return app.GetCommandBars().FindControl(VARIANT::Missing(), VARIANT::Int(id), VARIANT::Missing(),
                                            VARIANT::Missing());
  };
  CommandBarControl undo = control(kControlUndo);
  CommandBarControl redo = control(kControlRedo);
  ASSERT_EQ(undo.GetaccChildCount(), 2);
  EXPECT_EQ(undo.GetaccName(VARIANT::I4(1)), L"Insert Picture");
  EXPECT_EQ(undo.GetaccName(VARIANT::I4(2)), L"Typing");
  EXPECT_THROW(undo.GetaccName(VARIANT::I4(3)), _com_error);
  undo.Execute();
  EXPECT_EQ(undo.GetaccChildCount(), 1);
  EXPECT_EQ(redo.GetaccName(VARIANT::I4(1)), L"Insert Picture");
  redo.Execute();
  EXPECT_EQ(undo.GetaccName(VARIANT::I4(1)), L"Insert Picture");
  EXPECT_EQ(redo.GetaccChildCount(), 0);
}

TEST_F(ApplicationTest, TheDocumentWindowMapsPointsToPixelsByItsZoom) {
  DocumentWindow window = app.GetPresentations().Add().GetWindows().Item(1);
  View view = window.GetView();
  view.PutZoom(75);
  const int32_t originX = window.PointsToScreenPixelsX(0);
  const int32_t originY = window.PointsToScreenPixelsY(0);
  EXPECT_EQ(window.PointsToScreenPixelsX(720) - originX, 720);  // 720 pt * 0.75 * 4/3
  EXPECT_EQ(window.PointsToScreenPixelsY(540) - originY, 540);
  view.PutZoom(150);
  EXPECT_EQ(window.PointsToScreenPixelsX(72) - originX, 144);
  EXPECT_THROW(view.PutZoom(0), _com_error);

  Panes panes = window.GetPanes();
  panes.Item(1).Activate();
  EXPECT_EQ(panes.Item(1).GetActive(), msoTrue);
  EXPECT_EQ(panes.Item(2).GetActive(), msoFalse);
  EXPECT_EQ(panes.Item(2).GetViewType(), ppViewSlide);
  EXPECT_THROW(panes.Item(4), _com_error);
}

}  // namespace
}  // namespace orva::test
