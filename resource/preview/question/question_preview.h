// The question preview: one cloud question (or interactive question) at a
// time over the presentation, in the question top-state window (content tag
// 8). The question is the local question player's preview page of the
// downloaded package, drawn by the browser in the window's pop-up host, which
// lies exactly over the skin's preview area; around it the title, the
// package size, the download's progress, the previous and next questions of
// the same list, insert (command 1121) and full screen.
//
// One instance for the process. The package download is the card handler's;
// the preview follows it as one of the handler's holders while its content
// lives, and cancels it when it selects another question or closes. An
// insert's completion reaches the preview only while it lives. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/card/item_handler.h"
#include "resource/preview/control/preview_card_list.h"
#include "resource/preview/control/preview_pane.h"
#include "resource/preview/full/image_full_preview_listener.h"

namespace DuiLib {
class CLabelUI;
class CProgressUI;
}  // namespace DuiLib
class CByteStream;
class CPreviewHolder;
class CQuestionTopStateWindow;

class CQuestionPreview : public CPreviewPane, public IDownloadListener, public IImageFullPreviewListener {
 public:
  static constexpr int kContentTag = 8;
  static constexpr int kPackageButton = 14;
  static constexpr int32_t kCompletionFlags = 4;

  static CQuestionPreview* GetInstance();
  ~CQuestionPreview() override;

  // The opener: the question cards of the list in list order and the one asked for.
  void Open(const std::vector<DuiLib::CControlUI*>& cards, int current);
  void Create();
  // Posted or at once; an index outside the cards, or a card gone, does nothing.
  void SelectQuestion(int index, bool async);
  void Insert() override;
  void Close() override;
  void OpenFullPreview() override;
  void DetachHandler();

  void Notify(DuiLib::TNotifyUI& msg) override;
  // The skin has no control of the previews' own.
  DuiLib::CControlUI* CreateControl(const wchar_t*) override { return nullptr; }

  // IDownloadListener: the package download of the question on show.
  void OnStart() override {}
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;

  // IImageFullPreviewListener
  void OnFullPreviewPrevious() override { SelectQuestion(m_current - 1, false); }
  void OnFullPreviewNext() override { SelectQuestion(m_current + 1, false); }
  void OnFullPreviewClosed() override;

  int CurrentIndex() const { return m_current; }
  const std::wstring& PackagePath() const { return m_packagePath; }
  const std::wstring& PageAddress() const { return m_pageAddress; }
  // The preview area in screen coordinates, where the browser host lies.
  RECT PreviewArea() const;

 private:
  CQuestionPreview();

  void FindControls() override;
  void BindHostSources() override;
  void ForgetContent() override;
  void Step(int direction) override { SelectQuestion(m_current + direction, false); }
  bool OnPreviewAreaSize(void*);
  bool OnEscape(void*);
  void ShowQuestion(DuiLib::TNotifyUI& msg);
  void ShowSize(int64_t bytes);
  void ShowPage();
  void HideHost();
  bool OnQuestionInserted(CByteStream& result);

  CQuestionTopStateWindow& m_window;
  std::unique_ptr<CPreviewHolder> m_holder;
  std::shared_ptr<CQuestionPreview*> m_life;
  CPreviewCardList m_cards;
  int m_current = 0;
  int64_t m_shownSize = -1;
  SIZE m_area{};
  IItemHandler* m_handler = nullptr;
  bool m_pendingSelection = false;
  bool m_fullPreviewOpen = false;
  std::wstring m_packagePath;
  std::wstring m_pageAddress;

  DuiLib::CControlUI* m_previewArea = nullptr;
  DuiLib::CControlUI* m_loading = nullptr;
  DuiLib::CControlUI* m_pageLayer = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  DuiLib::CLabelUI* m_size = nullptr;
  DuiLib::CLabelUI* m_title = nullptr;
  DuiLib::CControlUI* m_insert = nullptr;
};
