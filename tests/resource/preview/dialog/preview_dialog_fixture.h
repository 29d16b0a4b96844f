// The preview dialog over real cards: cloudsim's pictures and pages through
// the cache, local pictures and slide pictures as files, the controller
// manager inserting into the in-memory host with its completions served on
// the test's thread as the frame serves them.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/dui/label_ui.h"
#include "platform/dui/option_ui.h"
#include "platform/win/window_placement.h"
#include "resource/card/skin/local_media_items.h"
#include "resource/card/skin/preview_item_ui.h"
#include "resource/preview/dialog/preview_dlg_ui.h"
#include "resource/preview/dialog/preview_full_ui.h"
#include "tests/resource/kinds/handler_host_fixture.h"

namespace orva::test {

class PreviewDialogTest : public HandlerHostTest {
 protected:
  void TearDown() override {
    m_dialog.reset();
    if (CPreviewFullUI* full = CPreviewFullUI::Existing()) DestroyWindow(full->GetHWND());
    HandlerHostTest::TearDown();
  }
  // A new dialog of the kind over the test's main window, as the opener makes it.
  CPreviewDlgUI& Open(int32_t kind) {
    m_dialog = std::make_unique<CPreviewDlgUI>();
    EXPECT_NE(m_dialog->Create(m_main, L"PreviewWindow", WS_POPUP, 0), nullptr);
    ::MoveWindow(m_dialog->GetHWND(), 0, 0, 1200, 760, FALSE);
    m_dialog->SetLastShownFileSize(1);
    m_dialog->SetKind(kind);
    return *m_dialog;
  }
  CPreviewDlgUI& Dialog() { return *m_dialog; }
  DuiLib::CControlUI* Named(const wchar_t* name) { return m_dialog->GetPaintManager().FindControl(name); }
  std::wstring TextOf(const wchar_t* name) { return Named(name)->GetText().GetData(); }
  void Click(const wchar_t* name) {
    m_dialog->GetPaintManager().SendNotify(Named(name), L"click");
    ServePendingMessages();
  }
  void LayOut() {
    m_dialog->ShowWindow(true, false);
    m_dialog->GetPaintManager().NeedUpdate();
    m_dialog->GetPaintManager().Paint();
    ServePendingMessages();
  }
  bool Shows(const std::wstring& picture) {
    return PumpUntil([&] {
      LayOut();
      return m_dialog->CurrentImagePath() == picture;
    });
  }
  static bool Closes(DuiLib::CWindowWnd& window) {
    return PumpUntil([&] { return !IsWindow(window.GetHWND()); });
  }
  CPreviewItemUI* StripCard(int index) {
    auto* strip = static_cast<DuiLib::CContainerUI*>(Named(L"previewScrollCtn"));
    return dynamic_cast<CPreviewItemUI*>(strip->GetItemAt(index));
  }
  bool Marked(int index) {
    auto* option = dynamic_cast<DuiLib::COptionUI*>(
        m_dialog->GetPaintManager().FindSubControlByName(StripCard(index), L"item"));
    return option != nullptr && option->IsSelected();
  }
  // A picture file of that size under the test's home.
  std::wstring PictureFile(const std::string& name, int width, int height) {
    const std::filesystem::path file = Home() / name;
    std::ofstream(file, std::ios::binary) << PngOf(width, height);
    return FromFsPath(file);
  }
  // A presentation of that many slides saved as a file, and a new empty one active in the host.
  std::wstring PresentationFile(int slides) {
    PowerPoint::_Presentation source = Presentation(slides);
    const std::filesystem::path file = Home() / "slides.pptx";
    source.SaveAs(FromFsPath(file));
    source.Close();
    Presentation(1);
    return FromFsPath(file);
  }

  std::unique_ptr<CPreviewDlgUI> m_dialog;
};

}  // namespace orva::test
