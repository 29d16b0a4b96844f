// The bar along the bottom of the slide-show tool bar: the buttons for the
// previous and next animation step, a collapsible strip of slide thumbnails in
// groups of five with buttons to page through the groups, and the label with
// the slide number. It is the hub of slide changes for the classroom tools:
// they listen to it, and it tells them before and after every change and
// once the host has said what the shown slide carries. The tool bar builds it
// from its skin (class "ScreenPagger") and keeps it for the show; the frame
// drives it with the slide count and the shown slide. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/lua_wrapper.h"
#include "classroom/pager/page_activex_scanner.h"
#include "classroom/pager/page_listener.h"
#include "core/events/event_delegate.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/ui_defs.h"

class CScreenThumbItemUI;

class CScreenPaggerUI : public DuiLib::CContainerUI,
                        public DuiLib::INotifyUI,
                        public IPageListener,
                        public CLua_Wrapper {
 public:
  static constexpr int kThumbWidth = 97;
  static constexpr int kGroupSize = 5;

  CScreenPaggerUI();
  ~CScreenPaggerUI() override;

  // The pager of the tool bar that exists; null without one.
  static CScreenPaggerUI* Current();
  // The show, and the 3D player with it, to slide `number` (1-based) through the show's controller: a thumbnail's
  // click and the first and last slide's keys.
  static void GoToSlide(int number);

  const wchar_t* GetClass() const override { return L"ScreenPaggerUI"; }
  void DoInit() override;

  void SetStripMode(bool on) { m_stripMode = on; }
  void SetPageCount(int count);
  void RebuildThumbnails();
  void SelectPage(int page, bool apply);
  void SetStripEnabled(bool enabled);
  void PrevAction();
  void NextAction();
  void AddPageListener(IPageListener* listener) { m_listeners.push_back(listener); }
  void RemovePageListener(IPageListener* listener);
  // The host's scan of a slide: stored, and the listeners told when it is the shown slide's.
  void OnPageResult(CByteStream& result);

  CPageActiveXScanner& Scanner() { return m_scanner; }
  int PageCount() const { return m_slideCount; }
  int CurrentPage() const { return m_currentSlide; }
  int CurrentGroup() const { return m_currentGroup; }
  int GroupCount() const { return m_groupCount; }
  CScreenThumbItemUI* Thumbnail(int index) const;

  void OnPageChanging() override;
  void OnPageChanged(int page) override;
  void OnPageScanned() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  void OnLuaEvent(const std::string& name, const std::string& argument) override;

 private:
  void ShowGroup(int group);
  void ScrollToCurrentGroup();
  void ExpandStrip(DuiLib::CControlUI* sender);
  void CollapseStrip(DuiLib::CControlUI* sender);
  void UpdatePageLabel();
  void ScrollTo(int x);
  int GroupWidth() const;
  bool IsStepBlocked() const;
  // Raises the step's script event; the event coming back meanwhile does not step again.
  void RaiseStepEvent(const char* name);
  DuiLib::CControlUI* Find(const wchar_t* name) const;
  bool OnPagerSize(void*);
  bool OnThumbnailListEvent(void* event);
  bool OnToolbarResized(SEventRecord* record);

  DuiLib::CContainerUI* m_thumbnailList = nullptr;
  int m_slideCount = 0;
  int m_currentSlide = 1;
  int m_groupCount = 0;
  int m_currentGroup = 0;
  CPageActiveXScanner m_scanner;
  bool m_stripMode = false;
  std::vector<IPageListener*> m_listeners;
  DuiLib::CControlUI* m_leftButtons = nullptr;
  DuiLib::CControlUI* m_rightButtons = nullptr;
  bool m_raisingStep = false;
};
