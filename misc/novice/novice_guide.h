// The novice guide: tasks of tip bubbles, one task per guided window class
// ("gui_title" for the main frame), read from JSON files under
// bin\Config\NoviceGuide\ (main.txt and the task files it names) with each
// task's progress kept in Setting\status.txt. A step points at an anchor
// control, opens its bubble on its trigger words and finishes on its dispose
// words; a finished step hands on to its "next_id", the last one completes
// the task. Guided windows report creation, display and destruction; the
// frame and the panels send guide events (1 rescan, 2 roll back, 3 freeze,
// 4 thaw, 7 place again, others special) by task name.
//
// The bubble is reached through INoviceGuideBubble only, made by the
// manager's bubble maker; without a maker a step goes through its states
// with no window. Files and windows: UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <json/json.h>

#include "platform/dui/delegate.h"
#include "platform/win/win_types.h"

namespace DuiLib {
class CControlUI;
class WindowImplBase;
}  // namespace DuiLib

class CGuideStep;
class CNoviceGuide;

// A step's bubble window. Close() ends the window; once it is gone the bubble
// calls the step's ForgetBubble() and deletes itself.
class INoviceGuideBubble {
 public:
  virtual ~INoviceGuideBubble() = default;
  // Places the bubble against the anchor's rectangle; shown exactly when the anchor is visible.
  virtual void UpdatePosition(const RECT& anchor) = 0;
  virtual void Show(bool show) = 0;
  virtual void Close() = 0;
};
using NoviceGuideBubbleMaker = std::function<INoviceGuideBubble*(CGuideStep& step, DuiLib::CControlUI* anchor)>;

// The guide files' words compare without regard to ASCII letter case.
std::wstring AsciiLower(std::wstring text);

enum class EGuideDirection { kUnset = -1, kLeft = 0, kTop = 1, kRight = 2, kBottom = 3, kRightBottom = 4 };

struct SGuideEdges {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class CGuideStep {
 public:
  CGuideStep(CNoviceGuide& task, const Json::Value& entry);
  ~CGuideStep();
  CGuideStep(const CGuideStep&) = delete;
  CGuideStep& operator=(const CGuideStep&) = delete;

  int Id() const { return m_id; }
  int NextId() const { return m_nextId; }
  CNoviceGuide& Task() const { return m_task; }
  const std::wstring& Tip() const { return m_tip; }
  bool TipIsHtml() const { return m_html; }
  int TipFont() const { return m_font; }
  EGuideDirection Direction() const { return m_direction; }
  const std::wstring& AnchorName() const { return m_anchorName; }
  const std::wstring& BubbleSkin() const { return m_skin; }
  const std::wstring& WindowClass() const { return m_windowClass; }
  bool AnchorsCaption() const { return m_attachGui; }
  bool AnchorsWindow() const { return m_attachWnd; }
  bool Topmost() const { return m_topmost; }
  bool AllowsClose() const { return m_allowClose; }
  const SGuideEdges& Padding() const { return m_padding; }
  const SGuideEdges& ArrowPadding() const { return m_arrowPadding; }
  INoviceGuideBubble* Bubble() const { return m_bubble; }
  DuiLib::CControlUI* Anchor() const { return m_anchor; }

  void Attach();
  void Detach();
  // The close button and the dispose words end the step through here.
  void Finish();
  void OnGuideEvent(int kind, DuiLib::CControlUI* container);
  void ForgetBubble() { m_bubble = nullptr; }

  // The task listens here.
  DuiLib::CEventSource OnFinished;

 private:
  void HookControl(DuiLib::CControlUI* anchor);
  void ShowBubble(bool show);
  bool OnAnchorSize(void*);
  bool OnAnchorPaint(void*);
  bool OnAnchorNotify(void* message);

  CNoviceGuide& m_task;
  INoviceGuideBubble* m_bubble = nullptr;
  DuiLib::CControlUI* m_anchor = nullptr;
  int m_id = 0;
  int m_nextId = 0;
  std::wstring m_tip;
  bool m_html = false;
  bool m_dynamic = false;
  int m_font = -1;
  EGuideDirection m_direction = EGuideDirection::kUnset;
  bool m_onSize = false, m_onEnable = false, m_onPerform = false, m_onSpecialShow = false, m_onAdjust = false;
  bool m_disposeClick = false, m_disposeInvisible = false, m_disposeSpecial = false;
  std::wstring m_anchorName;
  std::wstring m_skin;
  bool m_canRollback = false;
  bool m_attachGui = false;
  bool m_frozen = false;
  bool m_attachWnd = false;
  std::wstring m_windowClass;
  SGuideEdges m_padding;
  SGuideEdges m_arrowPadding;
  bool m_topmost = false;
  int m_specialEvent = -1;  // a kind no sender uses when unset
  bool m_allowClose = true;
  bool m_ownsWindowAnchor = false;
};

class CNoviceGuide {
 public:
  CNoviceGuide(const Json::Value& entry, const Json::Value& status);
  // False when the task file reads as something other than an array of steps.
  bool ReadSteps(const std::wstring& path);

  const std::wstring& ClassName() const { return m_className; }
  const std::wstring& Predecessor() const { return m_pre; }
  const std::wstring& Next() const { return m_next; }
  const std::wstring& InterruptNext() const { return m_interruptNext; }
  int CurrentStepId() const { return m_current; }
  bool IsComplete() const { return m_complete; }
  bool EndedBySpecialEvent() const { return m_special; }
  size_t StepCount() const { return m_steps.size(); }
  CGuideStep* CurrentStep() const;

  bool IsHeldBack();
  void Start();
  void OnGuideEvent(int kind, DuiLib::CControlUI* container);
  void Interrupt();  // closes the bubble, not complete, forgets the last finished step
  void EndBySpecialEvent();
  // Complete, its bubble closed, whatever step it was at.
  void EndForGood();
  void DeleteSteps();
  void LetGoOfAnchors();
  void SetEndedBySpecialEvent() { m_special = true; }

 private:
  friend class CGuideStep;
  bool OnStepFinished(void* step);
  bool ScreenTooSmall() const;
  void SkipCurrentStep();

  std::wstring m_className, m_pre, m_next, m_interruptNext;
  std::map<int, std::unique_ptr<CGuideStep>> m_steps;
  int m_current = 0;
  bool m_complete = false;
  bool m_special = false;
  int m_minWidth = 0;
  int m_minHeight = 0;
  CGuideStep* m_lastFinished = nullptr;
};

class CNoviceGuideManager {
 public:
  static CNoviceGuideManager* GetInstance();

  // Folders default to the program's (bin\Config\NoviceGuide and Setting).
  void SetFolders(const std::wstring& guideFolder, const std::wstring& settingFolder);
  void SetBubbleMaker(NoviceGuideBubbleMaker maker) { m_bubbleMaker = std::move(maker); }
  // The monitor's full size the tasks' minimum size is held against; defaults to the main window's monitor.
  void SetScreenSize(std::function<SIZE()> screen) { m_screen = std::move(screen); }

  void LoadMain();
  void AttachTitleBar(HWND frame);
  void OnWindowCreated(DuiLib::WindowImplBase* window);
  void OnWindowDestroyed(DuiLib::WindowImplBase* window);
  void OnWindowShown(DuiLib::WindowImplBase* window, bool show);
  void StartTask(const std::wstring& className, int kind, DuiLib::CControlUI* container);
  CNoviceGuide* FindTask(const std::wstring& className) const;
  // The window's handle; nullptr when nothing is registered under the name.
  HWND FindRegisteredWindow(const std::wstring& className) const;
  // The window an "attach_wnd" step points at: "main" is the main frame, else a registered guided window, else
  // the first top-level window of the class.
  HWND FindGuideWindow(const std::wstring& windowClass) const;
  DuiLib::CControlUI* FindControlIn(const std::wstring& className, const std::wstring& name) const;
  void SaveTaskStatus(CNoviceGuide& task);
  // The teacher's "do not show again": every task ends as finished and is saved so, for this start and the next.
  void EndEveryTask();

  INoviceGuideBubble* MakeBubble(CGuideStep& step, DuiLib::CControlUI* anchor) const;
  SIZE ScreenSize() const;
  // Forgets tasks, windows and status, for a fresh load.
  void Reset();

 private:
  struct SGuidedWindow {
    HWND handle = nullptr;
    DuiLib::WindowImplBase* window = nullptr;  // none for the main frame
  };
  void Register(const std::wstring& className, SGuidedWindow window);
  void StartRegisteredTask(const std::wstring& className, bool interruptFollower);

  std::map<std::wstring, SGuidedWindow> m_windows;
  std::map<const DuiLib::WindowImplBase*, std::wstring> m_classOf;  // as registered at creation
  std::map<std::wstring, std::unique_ptr<CNoviceGuide>> m_tasks;
  Json::Value m_status{Json::objectValue};
  std::wstring m_guideFolder;
  std::wstring m_settingFolder;
  NoviceGuideBubbleMaker m_bubbleMaker;
  std::function<SIZE()> m_screen;
};
