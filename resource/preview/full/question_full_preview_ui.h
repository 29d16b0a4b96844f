// The question preview's question over the whole monitor (the full preview
// window, content tag 3). Unlike the other full-screen views it shows the
// window's browser, laid exactly over the skin's "preview_pos" and following
// it whenever the skin is laid out again, with the local player's preview
// page of the package; while the package still downloads the browser shrinks
// to nothing and the loading layer shows. Previous, next and the closing are
// handed back to the question preview. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "resource/card/item_handler.h"
#include "resource/preview/full/full_preview_content.h"

class CPreviewHolder;
class IImageFullPreviewListener;

class CQuestionFullPreviewUI : public CFullPreviewContent, public IDownloadListener {
 public:
  static constexpr int kContentTag = 3;

  static CQuestionFullPreviewUI* GetInstance();

  void SetListener(IImageFullPreviewListener* listener) { m_listener = listener; }
  IImageFullPreviewListener* Listener() const { return m_listener; }
  // Shows itself and loads the package's preview page, at once or at the first size.
  void ShowQuestion(const std::wstring& path);
  // Hears the package download of handler instead of another's.
  void Watch(IItemHandler* handler);
  void Unwatch(IItemHandler* handler);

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
  bool OnPrevious(void*) override;
  bool OnNext(void*) override;
  void OnRootDestroyed() override;
  void FitPicture() override {}

  bool OnPreviewPosSize(void*);
  void LoadPage();

  std::unique_ptr<CPreviewHolder> m_holder;
  IImageFullPreviewListener* m_listener = nullptr;
  IItemHandler* m_watched = nullptr;
  std::wstring m_questionPath;
  std::wstring m_pageAddress;
  bool m_pending = false;
  DuiLib::CControlUI* m_previewPos = nullptr;
};
