/*
 * Joins callers that know only the IResourcePreviews interface to the preview singletons. Some
 * previews take the whole card list through Open; the others are filled entry by entry with byte
 * records of pointers and then told which entry is current. InstallResourcePreviews puts the
 * adapter and the dialog service into their slots, so it has to run before a preview is asked for
 * through them.
 */
#include "resource/preview/resource_previews.h"

#include "app/services/resource_neighbours.h"
#include "resource/card/style_item_ui.h"
#include "resource/preview/background/ppt_background_preview_ui.h"
#include "resource/preview/course/course_preview.h"
#include "resource/preview/dialog/preview_dialog_service.h"
#include "resource/preview/ebook/ebook_preview_ui.h"
#include "resource/preview/host/normal_edit_state_window.h"
#include "resource/preview/image/image_preview.h"
#include "resource/preview/newword/new_word_preview_ui.h"
#include "resource/preview/question/question_preview.h"
#include "resource/preview/resource3d/cloud_3d_resource_preview.h"
#include "platform/win/window_placement.h"

namespace {

// The preview's entries anew: each card with a handler, as {handler, card}.
template <typename Preview>
void FillEntries(Preview& preview, const std::vector<DuiLib::CControlUI*>& cards) {
  // Entries from the last opening go first, so the new list replaces them instead of following
  // them.
  preview.ClearItems();
  for (DuiLib::CControlUI* control : cards) {
    auto* card = dynamic_cast<CStyleItemUI*>(control);
    // Cards of another class or without a handler are left out, so the entries can be fewer than
    // the cards.
    if (card == nullptr || card->GetHandler() == nullptr) continue;
    CByteStream record(64);
    record.WritePointer(card->GetHandler());
    record.WritePointer(card);
    // Writing leaves the position at the end; it is set back so that AddItem reads from the first
    // pointer.
    record.position = 0;
    preview.AddItem(record);
  }
}

struct SFramePreviews : IResourcePreviews {
  void OpenImagePreview(const std::vector<DuiLib::CControlUI*>& cards, int current) override {
    CNormalEditStateWindow::GetInstance()->HideWindow();
    CImagePreview::GetInstance()->Open(cards, current);
  }
  // Each background goes in with its title and handler; the list gives no size, the fetched file does.
  void OpenBackgroundPreview(const std::vector<DuiLib::CControlUI*>& cards, int current) override {
    CPPTBackgroundPreviewUI& preview = *CPPTBackgroundPreviewUI::GetInstance();
    preview.ClearItems();
    for (DuiLib::CControlUI* control : cards) {
      auto* card = dynamic_cast<CStyleItemUI*>(control);
      if (card == nullptr || card->GetHandler() == nullptr) continue;
      CByteStream record(512);
      record.WriteWString(card->GetHandler()->GetTitle());
      // The zero fills the size's place in the record, which keeps the two pointers after it where
      // they are expected.
      record.WriteInt(0);
      record.WritePointer(card->GetHandler());
      record.WritePointer(card);
      record.position = 0;
      preview.AddItem(record);
    }
    // The index must not be negative: -1 would become a huge size_t.
    preview.SetCurrentItem(static_cast<size_t>(current));
  }
  // The page on show is fetched by its handler.
  void OpenEBookPreview(const std::vector<DuiLib::CControlUI*>& cards, int current) override {
    CEBookPreviewUI& preview = *CEBookPreviewUI::GetInstance();
    FillEntries(preview, cards);
    // Counted from the entries, not the cards: four cards of which one has no handler make three
    // pages.
    preview.SetPageCount(static_cast<int>(preview.Entries().size()));
    preview.SetCurrentPage(static_cast<size_t>(current), true);
  }
  void OpenCoursePreview(const std::vector<DuiLib::CControlUI*>& pages, int current, bool insertShown) override {
    CNormalEditStateWindow::GetInstance()->HideWindow();
    CCoursePreview::GetInstance()->Open(pages, current, insertShown);
  }
  void OpenQuestionPreview(const std::vector<DuiLib::CControlUI*>& cards, int current) override {
    CQuestionPreview::GetInstance()->Open(cards, current);
  }
  void Open3DResourcePreview(const std::vector<DuiLib::CControlUI*>& cards, int current) override {
    CCloud3DResourcePreview::GetInstance()->Open(cards, current);
  }
  // The card on show is fetched by its handler.
  void OpenWordCardPreview(const std::vector<DuiLib::CControlUI*>& cards, int current) override {
    CNewWordPreviewUI& preview = *CNewWordPreviewUI::GetInstance();
    FillEntries(preview, cards);
    preview.SetCardCount(static_cast<int>(preview.Entries().size()));
    preview.SetCurrentItem(static_cast<size_t>(current));
  }
  void ShowWordCardPreview(const void* handler, const std::wstring& cardJson) override {
    CNewWordPreviewUI& preview = *CNewWordPreviewUI::GetInstance();
    // The card's data can arrive late. It is dropped when the window is hidden or the preview has
    // since moved to another handler, so an old word does not replace the current one.
    if (IsWindowVisible(CNormalEditStateWindow::GetInstance()->GetHWND()) && preview.IsWaitingFor(handler)) {
      preview.ShowWordCard(cardJson);
    }
  }
  void OnSlidesInserted(int result) override { CCoursePreview::GetInstance()->OnInsertFinished(result); }
};

}  // namespace

void InstallResourcePreviews() {
  // The slots are given addresses, so both objects are static and outlive this call; a repeated
  // call installs the same two again.
  static SFramePreviews previews;
  ResourcePreviewsSlot::Install(&previews);
  static CPreviewDialogService dialog;
  PreviewDialogSlot::Install(&dialog);
}
