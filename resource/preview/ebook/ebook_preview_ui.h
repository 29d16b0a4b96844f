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

#include "resource/preview/control/entry_preview.h"

namespace DuiLib {
class CControlUI;
}  // namespace DuiLib

class CEBookPreviewUI : public CEntryPreview {
 public:
  static constexpr int kContentTag = 3;

  using SPageEntry = CPreviewEntries::SEntry;

  static CEBookPreviewUI* GetInstance();

  void SetPageCount(int count) { m_pageCount = count; }
  // An index beyond the pages is ignored; create: lay the preview into its window first.
  void SetCurrentPage(size_t index, bool create);
  // The fetched page of the resource asked for last.
  void ShowPage(const std::wstring& path);
  void Insert() override;
  // False, with a message, at either end.
  bool OnPrevious() override;
  bool OnNext() override;
  void OpenFullPreview() override;

  void Notify(DuiLib::TNotifyUI& msg) override;

  // IDownloadListener: the fetch or insert of the page on show.
  void OnStart() override {}
  void OnResult(const CDownloadResult&) override {}
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult&) override { HideLoading(); }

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

  int m_pageCount = 0;
  std::wstring m_pagePath;
  std::wstring m_copy;

  DuiLib::CControlUI* m_loading = nullptr;
  DuiLib::CControlUI* m_pageArea = nullptr;
  DuiLib::CControlUI* m_pageRow = nullptr;
  DuiLib::CControlUI* m_page = nullptr;
  DuiLib::CControlUI* m_insert = nullptr;
  DuiLib::CControlUI* m_fullPreview = nullptr;
};
