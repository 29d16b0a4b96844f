// The blackboard: a window over the slide show's monitor with pages of ink,
// each on an optional template background. Pages are added, removed, paged
// through with a slide and cleared; the pen and eraser are the drawing
// view's. The tool bar runs the same operations for the teacher's clicks and
// for phone commands, and every change is pushed to the phones, skipping the
// phone whose command caused it. The pages are saved to Setting\Blackboard.dat
// at every close and read back when the window is made.
//
// One board at a time: GetInstance makes it, its window's end deletes it.
// UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "classroom/blackboard/board_page_views.h"
#include "classroom/blackboard/template_catalogue.h"
#include "classroom/ink/shape_handle.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/window_impl_base.h"
#include "remote/push/tool_push.h"

class CPageContainerUI;
class CSliderTabLayoutUI;
class CTemplateItemUI;

class CBlackBoarderUI : public DuiLib::WindowImplBase {
 public:
  // The buttons stop adding pages here; phones may go on up to the hard limit.
  static constexpr int kButtonPageLimit = 99;
  static constexpr int kPageLimit = 999;
  // What a template tile and the gap before the next one take in the list.
  static constexpr int kTemplateItemWidth = 88;

  static CBlackBoarderUI* GetInstance();
  // The board, or null when none was made.
  static CBlackBoarderUI* Existing();

  void OpenBlackBoard();
  void CloseBlackBoard();
  void DestroyBlackBoard();
  void ResetPages();
  void FitToMonitor();
  void AppendPage();
  void RemovePage();
  void ConfirmRemovePage();
  void NextPage();
  void PreviousPage();
  void ClearPanel();
  // A tool's colour (GDI order) becomes every page's pen; the board turns to the pen.
  void SetPenColor(uint32_t toolColor);
  void SetPenWidth(int width);
  // Gives every page the board's mode; callers write m_nMode first.
  void ApplyDrawMode();
  ShapeHandle AddShapeToCurrentPage(std::unique_ptr<IShape> shape);
  bool AppendPointToCurrentPage(ShapeHandle stroke, int x, int y);
  POINT CanvasPointFromNormalized(float fx, float fy) const;
  void ShowTemplateList(bool show);
  void SelectTemplateItemByNetId(int netId);
  void SelectTemplateItemByPtr(CTemplateItemUI* item);
  void PushPageInfo();
  void PushPageInfoMode();
  void PushPageData();
  void SaveBlackBoardFile();
  void LoadBlackBoardFile();

  int PageCount() const;
  // 0-based; -1 without pages.
  int CurrentIndex() const;
  CPageContainerUI* PageAt(int index) const;
  CBlackboardPanelViewUI* ViewAt(int index) const;
  CBackgroundViewUI* BackgroundAt(int index) const;
  CSliderTabLayoutUI* Pages() const { return m_pTabPageContainer; }
  const RECT& Canvas() const { return m_rcCanvas; }

  bool m_bOpened = false;
  int m_nPenWidth = 3;
  uint32_t m_dwPenColor = 0xEA3744;  // the drawing views' order, as they hold colours
  int m_nMode = kPanelPen;
  int m_nWindowWidth = 0;
  int m_nWindowHeight = 0;
  // Set by the tool bar around a phone's command.
  bool m_bPhoneCommand = false;
  uint32_t m_nPhoneUser = 0;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CBlackBoarderUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ScreenTool\\BlackBoarder.xml"; }
  void InitWindow() override;
  void OnFinalMessage(HWND hwnd) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM) override { return FALSE; }
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  CBlackBoarderUI() = default;
  ~CBlackBoarderUI() override;

  CPageContainerUI* CreatePage() const;
  void AddEmptyPage();
  void SelectPage(int index);
  void StepPage(int by);
  void GoToPage(int index, bool horizontal);
  void SaveAndStopPushing();
  void UpdatePageLabels();
  void UpdatePageButtons();
  void HideTemplateList();
  void PlaceTemplateList();
  void AddTemplateItem(const STemplateEntry& entry);
  void ScrollTemplates(int direction);
  void OnTemplateListKillFocus();
  bool OnPageSizeChange(void* param);
  bool OnSlideBegin(void* param);
  bool OnSlideEnd(void* param);
  bool StartsDrag(POINT point) const;
  // Addressed to every phone but the one whose command runs.
  CToolPusher& Pusher();
  // Addressed to every phone.
  CToolPusher& PusherToAll();

  CSliderTabLayoutUI* m_pTabPageContainer = nullptr;
  DuiLib::CControlUI* m_pLblPageTotalCount = nullptr;
  DuiLib::CControlUI* m_pLblPageCurrentIndex = nullptr;
  DuiLib::CControlUI* m_pBtnPagePrevious = nullptr;
  DuiLib::CControlUI* m_pBtnPageNext = nullptr;
  DuiLib::CControlUI* m_pLayoutBG = nullptr;
  DuiLib::CContainerUI* m_pTemplateList = nullptr;
  DuiLib::CControlUI* m_pLayTemplate = nullptr;
  DuiLib::CControlUI* m_pLayTemplateList = nullptr;
  DuiLib::CControlUI* m_pBtnPageRemove = nullptr;
  DuiLib::CControlUI* m_pBtnPageAppend = nullptr;
  DuiLib::CControlUI* m_pBtnInsertTemplate = nullptr;
  DuiLib::CControlUI* m_pBtnClose = nullptr;
  SIZE m_templateListSize{};
  CToolPusher m_pusher;
  std::wstring m_sTemplateFolder;
  RECT m_rcCanvas{};
  std::map<int, CTemplateItemUI*> m_templatesByNetId;
  DuiLib::CDialogBuilder m_templateBuilder;
};
