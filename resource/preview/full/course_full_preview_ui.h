// The course preview's pages over the whole monitor (the full preview
// window, content tag 4): the page picture fitted into the window, a strip
// of the page thumbnails seven a group that folds away and opens again, the
// page total, and previous, next, a thumbnail's click and insert handed back
// to the course preview, which owns the pages, their fetch and the insert
// and hands the outcome here while this view is on show. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "resource/card/item_handler.h"
#include "resource/preview/control/thumbnail_strip.h"
#include "resource/preview/full/full_preview_bar.h"
#include "resource/preview/full/full_preview_content.h"

class CCourseFullPreviewUI : public CFullPreviewContent, public IDownloadListener {
 public:
  static constexpr int kContentTag = 4;
  static constexpr int kStripGroup = 7;

  static CCourseFullPreviewUI* GetInstance();

  // The strip of the pages on current, opened.
  void SetPages(int current, const std::vector<CStyleItemUI*>& pages);
  void SetPageImage(const std::wstring& path);
  void SelectPage(int index);
  void SetInsertEnabled(bool enabled);
  // The office suite imports no slides: no insert button then.
  void SetInsertShown(bool shown);

  // IDownloadListener: the insert's download, handed on by the course preview.
  void OnStart() override {}
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override { OnTransferEnded(result); }
  void OnStateChanged(const CDownloadResult& state) override { OnTransferEnded(state); }

  const CThumbnailStrip& Strip() const { return m_strip; }
  bool StripOpen() const { return m_bar.StripOpen(); }
  bool InsertEnabled() const;

 private:
  CCourseFullPreviewUI();

  void OnBuilt() override;
  void OnShown() override;
  void BeforeClose() override;
  void AfterClose() override;
  bool OnPrevious(void*) override;
  bool OnNext(void*) override;
  void OnNotify(DuiLib::TNotifyUI& msg) override;
  void OnRootDestroyed() override;
  void FitPicture() override;

  void OnTransferEnded(const CDownloadResult&);
  void UpdatePageButtons(int index);

  CThumbnailStrip m_strip;
  CFullPreviewBar m_bar;
  int m_count = 0;
  bool m_insertShown = true;
  DuiLib::CControlUI* m_previous = nullptr;
  DuiLib::CControlUI* m_next = nullptr;
};
