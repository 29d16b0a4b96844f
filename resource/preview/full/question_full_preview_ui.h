// The question preview's question over the whole monitor (the full preview
// window, content tag 3). Unlike the other full-screen views it shows the
// window's browser, laid exactly over the skin's "preview_pos" and following
// it whenever the skin is laid out again, with the local player's preview
// page of the package; while the package still downloads the browser shrinks
// to nothing and the loading layer shows. Previous, next and the closing are
// handed back to the question preview. UI thread only.
#pragma once

#include <string>

#include "resource/card/item_handler.h"
#include "resource/preview/control/handler_watch.h"
#include "resource/preview/full/listened_full_preview_content.h"

class CQuestionFullPreviewUI : public CListenedFullPreviewContent, public IDownloadListener {
 public:
  static constexpr int kContentTag = 3;

  static CQuestionFullPreviewUI* GetInstance();

  // Shows itself and loads the package's preview page, at once or at the first size.
  void ShowQuestion(const std::wstring& path);
  // Hears the package download of handler instead of another's.
  void Watch(IItemHandler* handler) { m_watch.Watch(handler); }
  void Unwatch(IItemHandler* handler) { m_watch.Unwatch(handler); }

  // IDownloadListener: the package download of the question on show.
  void OnStart() override {}
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult&) override {}

  const std::wstring& PageAddress() const { return m_pageAddress; }

 private:
  CQuestionFullPreviewUI();

  void OnBuilt() override;
  void OnShown() override;
  void AfterClose() override;
  void OnRootDestroyed() override;
  void FitPicture() override {}

  bool OnPreviewPosSize(void*);
  void LoadPage();

  CHandlerWatch m_watch;
  std::wstring m_questionPath;
  std::wstring m_pageAddress;
  bool m_pending = false;
  DuiLib::CControlUI* m_previewPos = nullptr;
};
