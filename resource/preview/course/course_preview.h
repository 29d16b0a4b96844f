// The course preview: the pages of one courseware over the main frame (the
// super edit-state window, content tag 9), opened from its page cards in the
// side panel. The large picture of the current page (its 1200-pixel picture,
// fetched from the cloud cache one at a time, a newer page cancelling the
// older fetch) is fitted into the preview box, a strip of page thumbnails
// scrolls by groups of five, and the insert button inserts the current page
// through its card's handler, whose download it follows until the slides
// are in. The full-screen twin shows the same pages and calls back here.
//
// One instance for the process. Its content lives while the window shows it;
// another preview's content destroys it, which cancels the page fetch and
// lets go of the handler, so no report reaches it afterwards. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "resource/preview/control/card_preview.h"
#include "resource/preview/control/thumbnail_strip.h"

class CCoursePreview : public CCardPreview {
 public:
  static constexpr int kContentTag = 9;
  static constexpr int kInsertButton = 1;
  // The page picture of 1200 pixels.
  static constexpr int kPagePictureSize = 3;
  static constexpr int kStripGroup = 5;

  static CCoursePreview* GetInstance();

  // The opener: the courseware's page cards in panel order, the one asked
  // for, and whether the host imports slides (the insert button shows). A
  // card destroyed meanwhile (the panel reloaded) is forgotten, never reached.
  void Open(const std::vector<DuiLib::CControlUI*>& cards, int current, bool insertShown);
  void Create();
  // Posted or at once; an index outside the pages does nothing.
  void SelectPage(int index, bool async);
  void ScrollToCurrent();
  void Insert() override;
  void OpenFullPreview() override;
  // Hides the window and lets go of the page's handler.
  void Close() override;
  // A strip cell of either strip: its page becomes the current one.
  void OnStripClick(int index);
  // The end of the insert of the current page's slide: result > 0 when it went in.
  void OnInsertFinished(int result);
  void DetachHandler();

  void Notify(DuiLib::TNotifyUI& msg) override;

  // IDownloadListener: the insert's download of the courseware.
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;

  const std::vector<CStyleItemUI*>& Pages() const { return m_cards.Cards(); }
  bool InsertEnabled() const;
  const CThumbnailStrip& Strip() const { return m_strip; }

 private:
  CCoursePreview();

  void FindControls() override;
  void BindHostSources() override;
  void ForgetContent() override;
  void SelectCurrent() override { SelectPage(m_current, true); }
  void ScrollStrip(int direction) override { m_strip.Scroll(direction); }
  void ShowPage(DuiLib::TNotifyUI& msg);
  void CancelPagePicture();
  bool OnPageImageLoaded(void* result);
  void EndPageLoading();
  void ShowPicture(const std::wstring& path);
  void BuildStrip();
  void UpdateNavButtons();
  void Step(int direction) override;
  bool OnHostPrevious(void*);
  bool OnHostNext(void*);
  void SetInsertEnabled(bool enabled);
  // The page picture on show, else the page card's own.
  std::wstring PlaceholderPicture() const;

  bool m_insertShown = true;
  CThumbnailStrip m_strip;
  IItemHandler* m_attached = nullptr;
  bool m_insertRunning = false;
  uint32_t m_pictureTask = 0;

  DuiLib::CLabelUI* m_total = nullptr;
  DuiLib::CControlUI* m_previous = nullptr;
  DuiLib::CControlUI* m_next = nullptr;
};
