// The e-book preview: the pages of an e-book one at a time over the
// presentation area (the normal edit-state window, content tag 3), each
// fetched by its page card's handler and shown from a JPEG copy scaled to the
// page area once per page file and size, with previous and next, insert of
// the page through its handler, and a full-screen view.
//
// One instance for the process, made under a lock; it closes when the
// current chapter changes (event 1001). The handler of the page on show
// reports to it only while its content lives. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_delegate.h"
#include "core/stream/byte_stream.h"
#include "resource/card/item_handler.h"
#include "resource/preview/control/preview_entries.h"
#include "resource/preview/control/preview_pane.h"

namespace DuiLib {
class CControlUI;
}  // namespace DuiLib
class CNormalEditStateWindow;
class CPreviewHolder;
class CStyleItemUI;

class CEBookPreviewUI : public CPreviewPane, public IDownloadListener {
 public:
  static constexpr int kContentTag = 3;
  static constexpr int kFetchButton = 13;
  static constexpr int kInsertButton = 1;
  static constexpr int32_t kChapterChangedEvent = 1001;

  using SPageEntry = CPreviewEntries::SEntry;

  static CEBookPreviewUI* GetInstance();
  ~CEBookPreviewUI() override;

  void ClearItems();
  // {handler, card}: what the record lacks reads 0.
  void AddItem(CByteStream& record);
  std::wstring GetResourceId() const { return m_resourceId; }
  void SetPageCount(int count) { m_pageCount = count; }
  // An index beyond the pages is ignored; create: lay the preview into its window first.
  void SetCurrentPage(size_t index, bool create);
  // The fetched page of the resource asked for last.
  void ShowPage(const std::wstring& path);
  void Insert();
  // False, with a message, at either end.
  bool OnPrevious();
  bool OnNext();
  void OpenFullPreview();

  void Notify(DuiLib::TNotifyUI& msg) override;

  // IDownloadListener: the fetch or insert of the page on show.
  void OnStart() override {}
  void OnResult(const CDownloadResult&) override {}
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult&) override { HideLoading(); }

  const std::vector<SPageEntry>& Entries() const { return m_entries.Entries(); }
  size_t CurrentIndex() const { return m_current; }
  const std::wstring& PagePath() const { return m_pagePath; }
  // The copy on show; empty while none.
  const std::wstring& ShownCopy() const { return m_copy; }

 private:
  CEBookPreviewUI();

  void Create();
  void FindControls() override;
  void Refresh();
  void ShowLoading();
  void HideLoading();
  void FitPage();
  void SetPageButtonsEnabled(bool enabled);
  bool OnImageAreaSize(void*);
  void ForgetContent() override;
  void OnCloseClick() override;
  void OnStepClick(int direction) override {
    if (direction < 0) {
      OnPrevious();
    } else {
      OnNext();
    }
  }
  void OnInsertClick() override { Insert(); }
  void OnFullPreviewClick() override { OpenFullPreview(); }
  bool OnChapterChanged(SEventRecord*);

  CNormalEditStateWindow& m_host;
  std::unique_ptr<CPreviewHolder> m_holder;
  CPreviewEntries m_entries{*m_holder};
  size_t m_current = 0;
  int m_pageCount = 0;
  std::wstring m_resourceId;
  std::wstring m_pagePath;
  std::wstring m_copy;

  DuiLib::CControlUI* m_loading = nullptr;
  DuiLib::CControlUI* m_pageArea = nullptr;
  DuiLib::CControlUI* m_pageRow = nullptr;
  DuiLib::CControlUI* m_page = nullptr;
  DuiLib::CControlUI* m_insert = nullptr;
  DuiLib::CControlUI* m_fullPreview = nullptr;
};
