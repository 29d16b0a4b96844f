// The classroom overlay over the slide show: one borderless top-most window
// over the whole monitor of the show, clear but for what it draws, so the
// show below takes every click that meets no control of the bar. It carries
// two tool columns (left and right, at most one open) with their edge
// handles and pack-up buttons, the tools' pop-up views, the pager's and the
// spotlight's layouts, the VR and live buttons, and it receives the tool
// commands that phones and the frame post to it (instrument_commands.cpp).
//
// The main frame makes it at the show's start (ShowInstrument) and ends it at
// the show's end and at exit (CloseInstrument); at most one exists, reached by
// Current(). Its window's end deletes it. UI thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "app/guide/window_novice_guide_impl.h"
#include "app/services/lua_wrapper.h"
#include "classroom/pager/page_listener.h"
#include "classroom/ink/shape_handle.h"
#include "classroom/toolbar/bar_tool_surfaces.h"
#include "classroom/toolbar/instrument_kinds.h"
#include "classroom/toolbar/tool_modes.h"
#include "classroom/toolbar/taskbar_windows.h"
#include "platform/dui/list_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/window_impl_base.h"

class CByteStream;
struct SEventRecord;
class CInstrumentItemUI;

class CScreenInstrumentUI : public WindowNoviceGuideImpl, public IPageListener, public CLua_Wrapper {
 public:
  static constexpr UINT kTopMostTimer = 1000;
  static constexpr UINT kRefitTimer = 1003;
  static constexpr UINT kTopMostPeriod = 2000;
  static constexpr UINT kRefitDelay = 1500;

  // The live bar, null when none exists.
  static CScreenInstrumentUI* Current();
  // The live bar's window, for any thread (the phone handlers post to it); null when none exists.
  static HWND CurrentWindow();

  CScreenInstrumentUI();
  ~CScreenInstrumentUI() override;

  // Makes the window when it has none and shows it over the show.
  void ShowInstrument(int slideCount);
  // Ends the bar; its window goes and takes the object with it.
  void CloseInstrument();
  // Hides or shows the bar with the windows that float over the show.
  void ShowToolBar(bool show);
  void StartTopMostTimer();
  void StopTopMostTimer();
  void MakeWindowTopMost(HWND window);

  std::wstring GetToolbarPos();
  CInstrumentItemUI* GetInstrumentItem(int index);
  int GetInstrumentIndexByName(const std::wstring& name) { return InstrumentIndexByName(name); }
  CInstrumentItemUI* GetActiveNewWordItem();
  RECT GetLeftToolsRect() const { return RectOf(m_pLeftTools); }
  RECT GetRightToolsRect() const { return RectOf(m_pRightTools); }
  RECT GetLeftContainerRect() const { return RectOf(m_pLeftContainer); }
  RECT GetRightContainerRect() const { return RectOf(m_pRightContainer); }
  int SlideCount() const { return m_nSlideCount; }
  // Which window takes the pointer over the show (tool_modes.h); the items and Escape move it.
  CToolModes& Modes() { return m_modes; }
  const SInstrumentLayout& Layout() const { return m_layout; }

  // Which surface an eraser or clean-ink click acts on.
  bool IsBrowserWindowShown();
  bool IsBrowserOnTop();
  bool IsPanelOnTop();
  bool IsBlackboardOnTop();

  // A page's draw request or question (the frame's JSON router); the answer for the page.
  std::string ApplyDrawSetting(const std::string& eventName, const std::string& json);

  void OnLuaEvent(const std::string& name, const std::string& argument) override;
  // The VR buttons follow the shown slide: hidden while it changes, shown once its scan found a VR resource.
  void OnPageChanging() override;
  void OnPageChanged(int) override {}
  void OnPageScanned() override;

  // The phone commands' stroke state, for the commands and their tests.
  struct SPhonePen {
    ShapeHandle stroke;
    uint32_t color = 0x4437EA;  // 0xRRGGBB as phones send it
    int width = 0;              // 0 reads as 5
    std::map<int32_t, ShapeHandle> strokesById;
  };
  const SPhonePen& PanelPen() const { return m_panelPen; }
  const SPhonePen& BoardPen() const { return m_boardPen; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CScreenInstrumentUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ScreenTool\\Instrument.xml"; }
  void InitWindow() override;
  void OnFinalMessage(HWND window) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL& handled) override;
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;

 private:
  static RECT RectOf(const DuiLib::CControlUI* control) { return control ? control->GetPos() : RECT{}; }
  DuiLib::CControlUI* Find(const wchar_t* name) const;
  void FindControls();
  void BuildToolList(DuiLib::CListUI* list, bool left, DuiLib::CListUI* other);
  void FitToMonitor();
  void HookSpotlightEvents(DuiLib::CControlUI* control);
  void ShowLeftColumn();
  void ShowRightColumn();
  void ShowColumn(bool left);
  void PackUpColumn(bool left);
  bool PlaceLeftColumn(void*);
  bool PlaceRightColumn(void*);
  bool PlaceLeftPackUp(void*);
  bool PlaceRightPackUp(void*);
  // The pager in the bar's window steps for its own buttons, which bear the columns' buttons' names.
  bool IsInColumn(const DuiLib::CControlUI* control) const;
  bool OnToolTabEvent(void* param);
  // The control's events go on to the spotlight while it shows.
  void ForwardToSpotlight(DuiLib::CControlUI* from);
  void KeepOnTop();
  void RaiseToTopOfBand(HWND window);
  bool OnGesture(WPARAM wParam, LPARAM lParam);
  // Event 1033: the slide actions go off while the blackboard covers the show, and on again after.
  bool OnNavigationEnabled(SEventRecord* record);
  // Events 1041 and 1042: the live-classroom button goes while no live class can run, and comes back.
  bool OnLiveHidden(SEventRecord* record);
  bool OnLiveShown(SEventRecord* record);
  void ShowLiveButton();
  // A plug-in class needs its class information before the show's tools can use it.
  void CheckPlugInClass();
  // The 3D presentation player's window when it, not the host, runs the show.
  static HWND CubeshowPlayerWindow();
  HWND SecondShowWindow(HWND show);
  void StartVRPlayer(const struct SVRText& vr, std::wstring& playCommand);
  void PlayVR();
  void StopVR();

  // Tool commands (instrument_commands.cpp).
  bool HandleToolCommand(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleBlackboardCommand(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleMobilePen(int command, WPARAM wParam);
  void HandleMagicPen(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleSubjectTool(WPARAM wParam, LPARAM lParam);
  void DrawBoardPoints(CByteStream& stream);
  void DrawBoardStrokes(CByteStream& stream);
  void DrawPanelPoints(CByteStream& stream);
  void DrawPanelStrokes(CByteStream& stream);
  void RemovePanelStrokes(CByteStream& stream);

  // Escape released: out of a drawing mode, or else the show's end.
  void OnEscape();
  // Back to the pointer with no drawing tool shown chosen; false when no drawing tool was.
  bool PutTheDrawingToolDown();

  CBarToolSurfaces m_surfaces;
  CToolModes m_modes{m_surfaces};
  SPhonePen m_panelPen;
  SPhonePen m_boardPen;
  std::array<CInstrumentItemUI*, 2> m_newWordItems{};  // left, right
  CInstrumentItemUI* m_pLastNewWordItem = nullptr;
  DuiLib::CControlUI* m_pLeftHoverLayout = nullptr;
  DuiLib::CControlUI* m_pRightHoverLayout = nullptr;
  DuiLib::CControlUI* m_pLeftToolLayout = nullptr;
  DuiLib::CControlUI* m_pRightToolLayout = nullptr;
  DuiLib::CTabLayoutUI* m_pToolTab = nullptr;
  DuiLib::CListUI* m_pLeftTools = nullptr;
  DuiLib::CListUI* m_pRightTools = nullptr;
  DuiLib::CControlUI* m_pLeftHover = nullptr;
  DuiLib::CControlUI* m_pRightHover = nullptr;
  DuiLib::CControlUI* m_pLeftPackUp = nullptr;
  DuiLib::CControlUI* m_pRightPackUp = nullptr;
  DuiLib::CControlUI* m_pVRToolLay = nullptr;
  DuiLib::CControlUI* m_pLeftContainer = nullptr;
  DuiLib::CControlUI* m_pRightContainer = nullptr;
  DuiLib::CControlUI* m_pLeftHolder = nullptr;
  DuiLib::CControlUI* m_pRightHolder = nullptr;
  int m_nItemKind = -1;
  int m_nSlideCount = 0;
  SInstrumentLayout m_layout = InstrumentLayoutFor(1080);
  int m_nLastZoomDistance = 0;
  CTaskbarWindows m_taskbar;
  HWND m_hSecondShow = nullptr;
  bool m_bSecondShowLooked = false;
  bool m_bEscapePressedHere = false;
};
