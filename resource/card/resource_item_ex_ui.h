// The new-style card of a cloud resource. Its controls come from its chain;
// what a click, a button, a key, a menu command or a drop means is its
// handler's. The card wires the controls to the handler, shows what the
// handler reports (download progress, deletion, renaming, thumbnails),
// slides its toolbar in and out when asked to, and lets the teacher drag the
// resource onto the slide. Nothing reaches the handler while the card has
// none, and right clicks and drags wait while a download shows.
#pragma once

#include "platform/dui/label_ui.h"
#include "platform/dui/progress_ui.h"
#include "resource/card/card_drag.h"
#include "resource/card/thumbnail_item_ui.h"

class CResourceItemExUI : public CThumbnailItemUI,
                          public IDownloadListener,
                          public IDeleteListener,
                          public IRenameListener {
 public:
  explicit CResourceItemExUI(ComponentPtr chain) : CThumbnailItemUI(std::move(chain)) {}

  const wchar_t* GetClass() const override { return L"ResourceItemExUI"; }
  void DoInit() override;
  void DoEvent(DuiLib::TEventUI& event) override;
  bool HandleNotify(DuiLib::TNotifyUI& notify) override;
  bool HandleEvent(DuiLib::TEventUI& event) override;

  void OnThumbnailReady(const std::wstring& path) override;
  void OnStart() override;
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;
  void OnDeleted(const wchar_t* error) override;
  void OnRenamed(const wchar_t* error, const wchar_t* newName) override;

  virtual void ShowProgress(bool show);
  virtual void OnDrop(int x, int y);

  void SetCourseFlag(bool on) { m_courseFlag = on; }
  bool CourseFlag() const { return m_courseFlag; }
  void SetDragFlag(bool on) { m_dragFlag = on; }
  bool DragFlag() const { return m_dragFlag; }
  void SetToolbarEnabled(bool on) { m_toolbarEnabled = on; }
  void SetToolbarSlides(bool on) { m_toolbarSlides = on; }
  // The toolbar slide, one timer tick at a time.
  void StartSlideIn();
  void StartSlideOut();

 protected:
  virtual void OnDragEvent(DuiLib::TEventUI& event);
  virtual bool OnItemSelected(void* notify);
  // The request record a card hands to its handler (see the handler contract).
  DuiLib::TNotifyUI MakeRequest(WPARAM code, POINT point = {-1, -1});
  bool ProgressShows() const { return m_progress != nullptr && m_progress->IsVisible(); }
  void EndProgress();
  void ShowDownloadedBadge();

  DuiLib::CControlUI* m_tip = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  DuiLib::CControlUI* m_empty = nullptr;
  DuiLib::CControlUI* m_downloaded = nullptr;
  DuiLib::CLabelUI* m_name = nullptr;
  DuiLib::CControlUI* m_chapter = nullptr;
  DuiLib::CLabelUI* m_provider = nullptr;
  DuiLib::CContainerUI* m_toolbar = nullptr;

 private:
  void SlideTick(UINT timer);
  std::wstring ThumbnailFile() const;
  bool IsCached() const;

  bool m_courseFlag = false;
  float m_step = 0.0f;
  bool m_toolbarEnabled = true;
  bool m_toolbarSlides = false;
  bool m_dragFlag = true;
  CCardDrag m_drag;
};

// The toolbar height at a slide step: in, max(1, 35c²) up to 30; out, 35 − 35c(2 − c).
int SlideInHeight(int step);
int SlideOutHeight(int step);
