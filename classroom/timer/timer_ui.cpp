/*
 * Runs a stopwatch and a countdown in one window that contains a small and a big box with paired
 * controls. Notify turns button and focus notices into changes of m_state and starts or stops the
 * window timers; their messages come back through HandleCustomMessage to Tick and AlarmTick. Time
 * is computed from the tick count, and the one-second timer only refreshes the display. Texts and
 * visibility are mostly written to both boxes, so Resize just switches between them. InitWindow
 * must have found both boxes before notices and messages are acted on.
 */
#include "classroom/timer/timer_ui.h"

#include <algorithm>
#include <mutex>

#include "app/controls/edit_clear_ui.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/shell_providers.h"
#include "core/system/tick_source.h"
#include "core/text/program_paths.h"
#include "platform/dui/option_ui.h"
#include "platform/wave/mci.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/timer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "remote/users/mobile_oper_state.h"

namespace {

// Tool state codes the phones show for the timer.
constexpr int kStateShown = 8;
constexpr int kStateRunning = 9;
constexpr int kStatePaused = 10;
constexpr int kStateStopped = 11;

// The timers used when none are handed in. Without a callback they arrive as WM_TIMER, which
// HandleCustomMessage expects.
class CWindowOwnTimers : public IWindowTimers {
 public:
  void Set(HWND window, UINT id, UINT elapse) override { ::SetTimer(window, id, elapse, nullptr); }
  void Kill(HWND window, UINT id) override { ::KillTimer(window, id); }
};

// Holds the dependencies until Show creates a window and copies them; a later change does not
// reach a window that already exists.
STimerDeps& NextDeps() {
  static STimerDeps deps;
  return deps;
}

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

bool Inside(const DuiLib::CControlUI* control, POINT point) {
  // Visibility counts here because the hidden box's controls can cover the same points as those of
  // the visible one.
  if (control == nullptr || !control->IsVisible()) return false;
  const RECT& r = control->GetPos();
  return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

// The decimal number at the start of a text; 0 when there is none.
int LeadingNumber(const std::wstring& text) {
  int value = 0;
  for (wchar_t c : text) {
    // The limit on value stops a long run of digits before it overflows: the largest possible
    // result is 1000009.
    if (c < L'0' || c > L'9' || value > 100000) break;
    value = value * 10 + (c - L'0');
  }
  return value;
}

bool IsDigitKey(WPARAM key) { return (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9); }
// Valid only for keys that IsDigitKey accepts. The number pad's codes lie above those of the digit
// row, so one comparison tells them apart.
int DigitOfKey(WPARAM key) { return key >= VK_NUMPAD0 ? static_cast<int>(key - VK_NUMPAD0) : static_cast<int>(key - '0'); }

// The names of the four setting digits' controls, small box then big.
const wchar_t* const kSettingLabels[4][2] = {
    {L"Mnlabel", L"MnBlabel"}, {L"Mnlabel2", L"MnBlabel2"}, {L"Mnlabel3", L"MnBlabel3"}, {L"Mnlabel4", L"MnBlabel4"}};
const wchar_t* const kSettingEdits[4][2] = {
    {L"Mnedit", L"MnBedit"}, {L"Mnedit2", L"MnBedit2"}, {L"Mnedit3", L"MnBedit3"}, {L"Mnedit4", L"MnBedit4"}};
const wchar_t* const kDigitLabels[4][2] = {{L"minutelabel", L"minuteBlabel"},
                                           {L"minute1label", L"minute1Blabel"},
                                           {L"Secondlabel", L"SecondBlabel"},
                                           {L"Second1label", L"Second1Blabel"}};

// The step buttons: digit, step, and the largest value before it wraps.
struct SStep {
  const wchar_t* small;
  const wchar_t* big;
  int digit;
  int step;
  int largest;
};
const SStep kSteps[] = {
    {L"addBtn", L"addBBtn", 0, 1, 5},   {L"subBtn", L"subBBtn", 0, -1, 5},   {L"addBtn2", L"addBBtn2", 1, 1, 9},
    {L"subBtn2", L"subBBtn2", 1, -1, 9}, {L"addBtn3", L"addBBtn3", 2, 1, 5}, {L"subBtn3", L"subBBtn3", 2, -1, 5},
    {L"addBtn4", L"addBBtn4", 3, 1, 9},  {L"subBtn4", L"subBBtn4", 3, -1, 9},
};

struct SPreset {
  const wchar_t* small;
  const wchar_t* big;
  int digits[4];
};
const SPreset kPresets[] = {{L"thirtyScBtn", L"thirtyScBBtn", {0, 0, 3, 0}},
                            {L"OneMnBtn", L"OneMnBBtn", {0, 1, 0, 0}},
                            {L"FiveMnBtn", L"FiveMnBBtn", {0, 5, 0, 0}}};

// The digits run from tens of minutes down to single seconds: {0, 5, 3, 0} gives 30 + 300 = 330.
int64_t Seconds(const int digits[4]) { return digits[3] + 10 * digits[2] + 60 * digits[1] + 600 * digits[0]; }

}  // namespace

CTimerUI* CTimerUI::GetInstance() {
  static std::mutex lock;
  static CTimerUI* instance = nullptr;
  if (instance == nullptr) {
    std::lock_guard<std::mutex> guard(lock);
    if (instance == nullptr) instance = new CTimerUI;
  }
  return instance;
}

void CTimerUI::SetDependencies(STimerDeps deps) { NextDeps() = std::move(deps); }

int64_t CTimerUI::Now() { return static_cast<int64_t>(orva::CurrentTick()); }

void CTimerUI::SetToolState(int state) { CMobileOperState::GetInstance()->SetOperState(state); }

// Returns 0 when the window cannot be created, -1 when it was already visible and is only raised,
// and 1 when it is newly shown, which starts it at the small size.
int CTimerUI::Show() {
  if (GetHWND() == nullptr) {
    m_deps = NextDeps();
    // Static because m_deps keeps a pointer to it after Show has returned.
    static CWindowOwnTimers ownTimers;
    if (m_deps.timers == nullptr) m_deps.timers = &ownTimers;
    if (!m_deps.sendMci) {
      m_deps.sendMci = [](const std::wstring& command) { mciSendStringW(command.c_str(), nullptr, 0, nullptr); };
    }
    // Owned by the show it times, so that the window manager keeps it over the show when the teacher clicks the
    // slide; a full-screen window that has the keyboard goes over every window that is merely top-most.
    if (Create(SlideShow().SlideShowWindow(), L"TimerBox", WS_POPUP, 0, 0, 0, kSmallWidth, kSmallHeight) == nullptr) {
      return 0;
    }
  }
  if (IsWindowVisible(GetHWND())) {
    ::SetWindowPos(GetHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return -1;
  }
  // The position is relative to the monitor of the slide show, so the timer opens on the screen
  // where the slides are.
  const RECT monitor = MonitorRectNearest(SlideShow().SlideShowWindow());
  ::SetWindowPos(GetHWND(), HWND_TOPMOST, monitor.left + 90, monitor.top + 170, kSmallWidth, kSmallHeight,
                 SWP_NOACTIVATE);
  ::ShowWindow(GetHWND(), SW_SHOW);
  ::SetFocus(GetHWND());
  SetToolState(kStateShown);
  return 1;
}

// Does the same clean-up as the close button but leaves the tool state as it is, while the button
// sets it to 0. Does nothing when the window is missing or hidden.
void CTimerUI::Hide() {
  if (GetHWND() == nullptr || !IsWindowVisible(GetHWND())) return;
  ResetTimerState();
  KillTicks();
  CloseSound();
  ::PostMessage(GetHWND(), WM_CLOSE, 0, 0);
}

DuiLib::CControlUI* CTimerUI::CreateControl(const wchar_t* name) {
  const std::wstring_view tag(name);
  if (tag == L"GifAnim") return new CGifAnimUI;
  if (tag == L"EditClear") return new CEditClearUI;
  return nullptr;
}

// Either half may be null when the skin lacks the control; ShowBoth and TextBoth skip it.
CTimerUI::STwin CTimerUI::Twin(const wchar_t* small, const wchar_t* big) const {
  return {m_PaintManager.FindControl(small), m_PaintManager.FindControl(big)};
}

void CTimerUI::ShowBoth(const STwin& twin, bool visible) {
  for (DuiLib::CControlUI* control : {twin.small, twin.big}) {
    if (control != nullptr) control->SetVisible(visible);
  }
}

void CTimerUI::TextBoth(const STwin& twin, const std::wstring& text) {
  for (DuiLib::CControlUI* control : {twin.small, twin.big}) {
    if (control != nullptr) control->SetText(text.c_str());
  }
}

bool CTimerUI::SmallVisible() const {
  DuiLib::CControlUI* small = m_PaintManager.FindControl(L"SmallTimerBox");
  return small != nullptr && small->IsVisible();
}

// False for a null control and for one that is not an option, so callers can pass a FindControl
// result directly.
bool CTimerUI::Selected(DuiLib::CControlUI* option) const {
  auto* asOption = option != nullptr ? static_cast<DuiLib::COptionUI*>(option->GetInterface(L"Option")) : nullptr;
  return asOption != nullptr && asOption->IsSelected();
}

// Clears the run, the digits and the set length together. Whether the sound is open is kept
// outside m_state, so CloseSound still works after this.
void CTimerUI::ResetTimerState() { m_state = STimerState{}; }

void CTimerUI::KillTicks() {
  m_deps.timers->Kill(GetHWND(), kRunTick);
  m_deps.timers->Kill(GetHWND(), kAlarmTick);
}

void CTimerUI::CloseSound() {
  if (!m_soundOpen) return;
  m_deps.sendMci(L"close sound");
  m_soundOpen = false;
}

void CTimerUI::InitWindow() {
  // Until both boxes are found, Notify and HandleCustomMessage ignore what they receive.
  m_bound = Twin(L"SmallTimerBox", L"BigTimerBox").small != nullptr && Twin(L"SmallTimerBox", L"BigTimerBox").big != nullptr;
  if (!m_bound) return;
  ShowBoth({m_PaintManager.FindControl(L"SmallTimerBox"), nullptr}, true);
  ShowBoth({m_PaintManager.FindControl(L"BigTimerBox"), nullptr}, false);
}

void CTimerUI::Notify(DuiLib::TNotifyUI& msg) {
  if (!m_bound || msg.pSender == nullptr) return;
  const std::wstring type = msg.sType.Str();
  const std::wstring name = msg.pSender->GetName().Str();
  if (type == L"selectchanged") {
    // Only the option that has become selected switches the mode; a change that leaves the sender
    // unselected is dropped.
    if (Selected(msg.pSender)) OnModeSelected(msg.pSender);
    return;
  }
  if (type == L"setfocus" || type == L"killfocus" || type == L"keyupnext" || type == L"backspace") {
    OnSettingFocus(msg.pSender, type);
    return;
  }
  if (type != L"click") return;
  if (name == L"Bigerbtn" || name == L"Smallerbtn") {
    Resize(name == L"Bigerbtn");
  } else if (name == L"Closebtn" || name == L"CloseBbtn") {
    ResetTimerState();
    SetToolState(0);
    KillTicks();
    CloseSound();
    ::PostMessage(GetHWND(), WM_CLOSE, 0, 0);
  } else if (name == L"Beginbtn" || name == L"BeginBbtn") {
    OnBegin();
  } else if (name == L"Suspendbtn" || name == L"SuspendBbtn") {
    OnSuspend();
  } else if (name == L"Stopbtn" || name == L"StopBbtn") {
    OnStop();
  } else if (name == L"Setbtn" || name == L"SetBbtn") {
    // Stops the running count before the setting layout covers it; m_state.down keeps the digits
    // shown last.
    m_deps.timers->Kill(GetHWND(), kRunTick);
    ShowBoth(Twin(L"TimerCountLayout", L"TimerCountBLayout"), false);
    ShowBoth(Twin(L"TimerSettingLayout", L"TimerSettingBLayout"), true);
  } else if (name == L"finishBtn" || name == L"finishBBtn" || name == L"cancelBtn" || name == L"cancelBBtn") {
    // Finish and cancel share one path; the name's beginning tells whether the digits are
    // accepted.
    OnFinish(name.rfind(L"finish", 0) == 0);
  } else {
    for (const SPreset& preset : kPresets) {
      if (name != preset.small && name != preset.big) continue;
      // A preset only fills the digits. Its length takes effect when OnFinish reads them back from
      // the edits, which is why ShowPresetDigits must write those too.
      std::copy(std::begin(preset.digits), std::end(preset.digits), m_state.down);
      ShowPresetDigits();
      ShowCountdownDigits();
      return;
    }
    StepDigit(name);
  }
}

void CTimerUI::Resize(bool big) {
  ::SetWindowPos(GetHWND(), HWND_TOPMOST, 0, 0, big ? kBigWidth : kSmallWidth, big ? kBigHeight : kSmallHeight,
                 SWP_NOMOVE | SWP_SHOWWINDOW);
  ShowBoth({m_PaintManager.FindControl(L"SmallTimerBox"), nullptr}, !big);
  ShowBoth({m_PaintManager.FindControl(L"BigTimerBox"), nullptr}, big);
}

void CTimerUI::OnModeSelected(DuiLib::CControlUI* option) {
  const std::wstring name = option->GetName().Str();
  // The names carry both choices: a trailing B means the big box, a leading UpTime the stopwatch.
  const bool big = name.back() == L'B';
  const bool up = name.rfind(L"UpTime", 0) == 0;
  auto hideIfVisible = [this](const wchar_t* control) {
    if (DuiLib::CControlUI* c = m_PaintManager.FindControl(control); c != nullptr && c->IsVisible()) c->SetVisible(false);
  };
  hideIfVisible(big ? L"GifBLayout" : L"GifLayout");
  if (up) hideIfVisible(big ? L"FiveSecondsBLayout" : L"FiveSecondsLayout");
  m_deps.timers->Kill(GetHWND(), kRunTick);
  SetToolState(kStateShown);
  if (up || !big) {
    ShowDigits(0, 0, 0, 0);
    m_state.accumulated = 0;
  }
  if (!up && !big) m_state.wraps = 0;
  // Must follow ShowDigits, which writes zeros to the same labels; the countdown's digits then
  // replace them.
  if (!up) ShowCountdownDigits();
  ShowBoth(Twin(L"TimerCountLayout", L"TimerCountBLayout"), up);
  ShowBoth(Twin(L"TimerSettingLayout", L"TimerSettingBLayout"), !up);
  if (up) {
    ShowBoth(Twin(L"TimeRunLayout", L"TimeRunBLayout"), true);
    ShowBoth(Twin(L"Setbtn", L"SetBbtn"), false);
  }
  // The twin follows without a notice of its own.
  const std::wstring twinName = big ? name.substr(0, name.size() - 1) : name + L"B";
  if (auto* twin = static_cast<DuiLib::COptionUI*>(
          m_PaintManager.FindControl(twinName.c_str()) ? m_PaintManager.FindControl(twinName.c_str())->GetInterface(L"Option")
                                                        : nullptr)) {
    twin->Selected(true, false);
  }
}

// Stores and shows the stopwatch digits in both boxes. The countdown uses the same labels but
// keeps its digits in m_state.down.
void CTimerUI::ShowDigits(int d0, int d1, int d2, int d3) {
  const int digits[4] = {d0, d1, d2, d3};
  for (int i = 0; i < 4; ++i) {
    m_state.up[i] = digits[i];
    TextBoth(Twin(kDigitLabels[i][0], kDigitLabels[i][1]), std::to_wstring(digits[i]));
  }
  // Zeros before the first wrap mean the watch stands at its start, so Begin is offered. After a
  // wrap a running watch can show zeros too, and Suspend has to stay.
  if (m_state.wraps == 0 && d0 == 0 && d1 == 0 && d2 == 0 && d3 == 0) {
    ShowBoth(Twin(L"Suspendbtn", L"SuspendBbtn"), false);
    ShowBoth(Twin(L"Beginbtn", L"BeginBbtn"), true);
  }
  // Tick takes 3599000 ms off for each wrap counted here: 3605000 ms with one wrap shows 00:06.
  if (d0 == 5 && d1 == 9 && d2 == 5 && d3 == 9) ++m_state.wraps;
}

// Only writes the labels, so unlike ShowDigits it changes neither buttons nor wraps.
void CTimerUI::ShowCountdownDigits() {
  for (int i = 0; i < 4; ++i) TextBoth(Twin(kDigitLabels[i][0], kDigitLabels[i][1]), std::to_wstring(m_state.down[i]));
}

void CTimerUI::OnBegin() {
  const bool small = SmallVisible();
  DuiLib::CControlUI* up = m_PaintManager.FindControl(small ? L"UpTime" : L"UpTimeB");
  DuiLib::CControlUI* gif = m_PaintManager.FindControl(small ? L"GifLayout" : L"GifBLayout");
  if (Selected(up)) {
    // Time from earlier runs is in accumulated, so this serves a first start and a resume alike.
    StartRun();
  } else if (gif != nullptr && gif->IsVisible()) {
    // Begin during the alarm runs the same countdown again.
    ShowBoth(Twin(L"GifLayout", L"GifBLayout"), false);
    ShowBoth(Twin(L"TimeRunLayout", L"TimeRunBLayout"), true);
    m_deps.timers->Kill(GetHWND(), kAlarmTick);
    // Puts the set length back on the display; countdownLength still holds the length of the run
    // that just ended.
    ShowRemaining(m_state.setLength, false);
    StartRun();
  } else if (Seconds(m_state.down) != 0) {
    // After a suspend, m_state.down holds the time that was left, so this resumes as well as
    // starts: 00:42 on display runs for 42000 ms. The fraction of a second is lost, and 00:00
    // starts no timer.
    m_state.countdownLength = m_state.timeLeft = Seconds(m_state.down) * 1000;
    StartRun();
  }
  SetToolState(kStateRunning);
}

void CTimerUI::StartRun() {
  // Each run gets its own start; Tick measures from here.
  m_state.startTick = Now();
  ShowBoth(Twin(L"Beginbtn", L"BeginBbtn"), false);
  ShowBoth(Twin(L"Suspendbtn", L"SuspendBbtn"), true);
  m_deps.timers->Set(GetHWND(), kRunTick, 1000);
}

void CTimerUI::OnSuspend() {
  ShowBoth(Twin(L"Suspendbtn", L"SuspendBbtn"), false);
  ShowBoth(Twin(L"Beginbtn", L"BeginBbtn"), true);
  m_deps.timers->Kill(GetHWND(), kRunTick);
  // A last reading after the timer is stopped: it brings the display up to date and sets lastTick
  // to the moment of the suspend, which the next line relies on.
  Tick();
  // Must come after Tick, which would otherwise count this run twice. A run from tick 1000 to 6500
  // adds 5500; resumed at 10000, the watch reads 6500 ms at tick 11000.
  if (Selected(m_PaintManager.FindControl(L"UpTime"))) m_state.accumulated += m_state.lastTick - m_state.startTick;
  SetToolState(kStatePaused);
}

void CTimerUI::OnStop() {
  if (!Selected(m_PaintManager.FindControl(L"UpTime"))) {
    const STwin gif = Twin(L"GifLayout", L"GifBLayout");
    // During the alarm it is the alarm timer that runs, before that the run timer, so only the
    // matching one is stopped.
    if ((gif.small != nullptr && gif.small->IsVisible()) || (gif.big != nullptr && gif.big->IsVisible())) {
      ShowBoth(gif, false);
      m_deps.timers->Kill(GetHWND(), kAlarmTick);
    } else {
      ShowBoth(Twin(L"FiveSecondsLayout", L"FiveSecondsBLayout"), false);
      m_deps.timers->Kill(GetHWND(), kRunTick);
    }
    ShowBoth(Twin(L"TimeRunLayout", L"TimeRunBLayout"), true);
    // Returns to the length last accepted in the settings, not to what was left of the run.
    ShowRemaining(m_state.setLength, false);
  } else {
    m_state.accumulated = 0;
    // Zeroed before ShowDigits, which resets the buttons only while wraps is 0.
    m_state.wraps = 0;
    m_deps.timers->Kill(GetHWND(), kRunTick);
    ShowDigits(0, 0, 0, 0);
  }
  ShowBoth(Twin(L"Beginbtn", L"BeginBbtn"), true);
  ShowBoth(Twin(L"Suspendbtn", L"SuspendBbtn"), false);
  SetToolState(kStateStopped);
}

void CTimerUI::Tick() {
  const int64_t now = Now();
  m_state.lastTick = now;
  if (Selected(m_PaintManager.FindControl(L"UpTime"))) {
    // Earlier runs plus the current one, less the wraps already shown. Working from tick values
    // means a late or skipped timer message does not make the watch lose time.
    const int64_t elapsed = m_state.accumulated - m_state.wraps * 3599000 - m_state.startTick + now;
    const int64_t s = elapsed / 1000;
    const int64_t m = s / 60;
    const int64_t sec = s - 60 * m;
    ShowDigits(static_cast<int>(m / 10), static_cast<int>(m % 10), static_cast<int>(sec / 10), static_cast<int>(sec % 10));
    return;
  }
  // A tick late past zero still ends at 00:00 and sounds the alarm.
  m_state.timeLeft = std::max<int64_t>(0, m_state.countdownLength + m_state.startTick - now);
  ShowRemaining(m_state.timeLeft, true);
}

// Shows the time left in both boxes and, when called from Tick, also drives the last five seconds
// and the alarm. With fromTick false it serves to put a length back on display.
void CTimerUI::ShowRemaining(int64_t time, bool fromTick) {
  int64_t s = time / 1000;
  // Rounds to the nearest second, so a timer message a little early or late still shows the
  // expected digit: 4600 ms gives 5, 4500 ms gives 4.
  if (time % 1000 > 500) ++s;
  const int64_t m = s / 60;
  const int64_t sec = s - 60 * m;
  const int digits[4] = {static_cast<int>(m / 10), static_cast<int>(m % 10), static_cast<int>(sec / 10),
                         static_cast<int>(sec % 10)};
  // The remaining time replaces the digits that were set; OnBegin counts on this when it resumes.
  std::copy(std::begin(digits), std::end(digits), m_state.down);
  ShowCountdownDigits();
  // Without this, putting a set length of 5 seconds back on display would pass the next test and
  // start the sound.
  if (!fromTick && m_state.countdownLength < 5001) return;
  // From here on only 00:05 to 00:00 are handled.
  if (digits[0] != 0 || digits[1] != 0 || digits[2] != 0 || digits[3] > 5) return;
  // The alias stays open for the later commands and is released by CloseSound; the flag prevents a
  // second open under the same name.
  if (!m_soundOpen) {
    const std::wstring path = GetAppDirectory() + L"\\Skins\\ScreenTool\\Timer\\downclockMusic.wav";
    m_deps.sendMci(L"open \"" + path + L"\" alias sound type waveaudio");
    m_soundOpen = true;
  }
  // Positions are in milliseconds, so each of these seconds replays the first second of the file.
  m_deps.sendMci(L"play sound from 0 to 1000");
  ShowBoth(Twin(L"TimeRunLayout", L"TimeRunBLayout"), false);
  ShowBoth(Twin(L"FiveSecondsLayout", L"FiveSecondsBLayout"), true);
  TextBoth(Twin(L"FiveSecondslabel", L"FiveSecondsBlabel"), std::to_wstring(digits[3]));
  // The rest runs only at 00:00, where the countdown gives way to the alarm.
  if (digits[3] != 0) return;
  m_deps.sendMci(L"stop sound");
  m_deps.sendMci(L"play sound from 5000 to 6000");
  m_state.alarmLength = 3000;
  m_state.alarmStart = Now();
  ShowBoth(Twin(L"TimeRunLayout", L"TimeRunBLayout"), false);
  ShowBoth(Twin(L"FiveSecondsLayout", L"FiveSecondsBLayout"), false);
  ShowBoth(Twin(L"GifLayout", L"GifBLayout"), true);
  // The two timers take turns: the run timer must stop, or Tick would reach zero again and restart
  // the alarm.
  m_deps.timers->Kill(GetHWND(), kRunTick);
  m_deps.timers->Set(GetHWND(), kAlarmTick, 1000);
}

void CTimerUI::AlarmTick() {
  SetToolState(kStateStopped);
  m_state.alarmNow = Now();
  const int64_t left = m_state.alarmStart + m_state.alarmLength - m_state.alarmNow;
  int64_t s = left / 1000;
  if (left % 1000 > 500) ++s;
  // With an alarm of 3000 ms, messages about a second apart give 2, 1 and 0, so the third one ends
  // it.
  if ((s % 60) % 10 != 0) return;
  ShowBoth(Twin(L"GifLayout", L"GifBLayout"), false);
  ShowBoth(Twin(L"TimeRunLayout", L"TimeRunBLayout"), true);
  ShowBoth(Twin(L"Beginbtn", L"BeginBbtn"), true);
  ShowBoth(Twin(L"Suspendbtn", L"SuspendBbtn"), false);
  m_deps.timers->Kill(GetHWND(), kAlarmTick);
  CloseSound();
  // Leaves the set length on display, ready for another start.
  ShowRemaining(m_state.setLength, false);
}

// Both outcomes lead from the setting layout back to the counting one with Begin on offer.
// Accepting takes the digits from the edits; cancelling zeroes them but leaves setLength as it
// was.
void CTimerUI::OnFinish(bool accept) {
  ShowBoth(Twin(L"TimerSettingLayout", L"TimerSettingBLayout"), false);
  ShowBoth(Twin(L"Suspendbtn", L"SuspendBbtn"), false);
  ShowBoth(Twin(L"FiveSecondsLayout", L"FiveSecondsBLayout"), false);
  for (const auto& [small, big] : {std::pair{L"TimerCountLayout", L"TimerCountBLayout"}, std::pair{L"Setbtn", L"SetBbtn"},
                                   std::pair{L"Beginbtn", L"BeginBbtn"}, std::pair{L"TimeRunLayout", L"TimeRunBLayout"}}) {
    ShowBoth(Twin(small, big), true);
  }
  if (accept) {
    // The small box's edits hold the same digits as the big one's.
    for (int i = 0; i < 4; ++i) {
      DuiLib::CControlUI* edit = m_PaintManager.FindControl(kSettingEdits[i][0]);
      // An empty or missing edit counts as 0.
      m_state.down[i] = edit != nullptr ? LeadingNumber(edit->GetText().Str()) : 0;
    }
    // Kept apart from m_state.down, which the countdown overwrites, so OnStop and AlarmTick can
    // restore it.
    m_state.setLength = Seconds(m_state.down) * 1000;
    ShowCountdownDigits();
    return;
  }
  ShowDigits(0, 0, 0, 0);
  std::fill(std::begin(m_state.down), std::end(m_state.down), 0);
  ShowCountdownDigits();
}

void CTimerUI::ShowPresetDigits() {
  for (int i = 0; i < 4; ++i) SetDigitText(i);
}

// A digit is held by a label and an edit in each box, four controls in all; writing them together
// keeps the shown one right whichever it is.
void CTimerUI::SetDigitText(int digit) {
  const std::wstring text = std::to_wstring(m_state.down[digit]);
  TextBoth(Twin(kSettingLabels[digit][0], kSettingLabels[digit][1]), text);
  TextBoth(Twin(kSettingEdits[digit][0], kSettingEdits[digit][1]), text);
}

void CTimerUI::StepDigit(const std::wstring& name) {
  for (const SStep& step : kSteps) {
    if (name != step.small && name != step.big) continue;
    int& digit = m_state.down[step.digit];
    digit += step.step;
    // The tens of seconds go from 5 up to 0 and from 0 down to 5, without touching the
    // neighbouring digit.
    if (digit > step.largest) digit = 0;
    if (digit < 0) digit = step.largest;
    SetDigitText(step.digit);
    if (step.step > 0 && (step.digit == 2 || step.digit == 3)) {
      for (int box = 0; box < 2; ++box) {
        // A setfocus notice from a label makes OnSettingFocus put the edit in its place.
        if (DuiLib::CControlUI* label = m_PaintManager.FindControl(kSettingLabels[step.digit][box])) label->SetFocus();
      }
    }
    return;
  }
}

// Finds the digit by comparing control pointers, as labels and edits send the same kinds of
// notice. Gives -1 for any other control and then leaves big unwritten.
int CTimerUI::DigitOfLabel(DuiLib::CControlUI* control, bool* big) const {
  for (int i = 0; i < 4; ++i) {
    for (int box = 0; box < 2; ++box) {
      if (m_PaintManager.FindControl(kSettingLabels[i][box]) != control) continue;
      *big = box == 1;
      return i;
    }
  }
  return -1;
}

int CTimerUI::DigitOfEdit(DuiLib::CControlUI* control, bool* big) const {
  for (int i = 0; i < 4; ++i) {
    for (int box = 0; box < 2; ++box) {
      if (m_PaintManager.FindControl(kSettingEdits[i][box]) != control) continue;
      *big = box == 1;
      return i;
    }
  }
  return -1;
}

// A digit appears as a label until it gets the focus, and then as an edit. The label's notice
// makes the switch; the edit's notices clear a 0 for typing, bring the label back when nothing was
// entered, or move on to a neighbour.
void CTimerUI::OnSettingFocus(DuiLib::CControlUI* sender, const std::wstring& type) {
  bool big = false;
  if (const int digit = DigitOfLabel(sender, &big); digit >= 0) {
    if (type != L"setfocus") return;
    sender->SetVisible(false);
    DuiLib::CControlUI* edit = m_PaintManager.FindControl(kSettingEdits[digit][big]);
    if (edit == nullptr) return;
    // A 0 is not copied, since the edit is meant to start out empty rather than with a 0 in front
    // of what is typed.
    if (sender->GetText() != L"0") TextBoth(Twin(kSettingEdits[digit][0], kSettingEdits[digit][1]), sender->GetText().Str());
    edit->SetVisible(true);
    edit->SetFocus();
    return;
  }
  const int digit = DigitOfEdit(sender, &big);
  if (digit < 0) return;
  // Clears the 0 so that the next key gives a single digit.
  if (type == L"setfocus" && sender->GetText() == L"0") {
    if (DuiLib::CControlUI* label = m_PaintManager.FindControl(kSettingLabels[digit][big])) label->SetVisible(false);
    sender->SetVisible(true);
    sender->SetText(L"");
  } else if (type == L"killfocus" && sender->GetText().IsEmpty()) {
    sender->SetVisible(false);
    const STwin labels = Twin(kSettingLabels[digit][0], kSettingLabels[digit][1]);
    ShowBoth(labels, true);
    TextBoth(labels, L"0");
    m_state.down[digit] = 0;
  } else if (type == L"keyupnext" || type == L"backspace") {
    const int next = type == L"keyupnext" ? digit + 1 : digit - 1;
    // There is no neighbour before the first digit or after the last, so the focus stays.
    if (next < 0 || next > 3) return;
    if (DuiLib::CControlUI* label = m_PaintManager.FindControl(kSettingLabels[next][big])) {
      // Takes the label branch above for the neighbour, which hides its label and shows its edit.
      m_PaintManager.SendNotify(label, L"setfocus");
    }
    if (DuiLib::CControlUI* edit = m_PaintManager.FindControl(kSettingEdits[next][big])) edit->SetFocus();
  }
}

LRESULT CTimerUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  // Stays FALSE unless a branch claims the message, so the others go on to their usual handling.
  handled = FALSE;
  if (!m_bound) return 0;
  switch (message) {
    case WM_TIMER:
      if (wParam == kRunTick) {
        handled = TRUE;
        Tick();
      } else if (wParam == kAlarmTick) {
        handled = TRUE;
        AlarmTick();
      }
      return 0;
    case WM_KEYUP:
      return OnKeyUp(wParam, handled);
    case WM_LBUTTONDOWN:
      return OnButtonDown(lParam, handled);
    default:
      return 0;
  }
}

LRESULT CTimerUI::OnKeyUp(WPARAM key, BOOL& handled) {
  const bool small = SmallVisible();
  // Keys matter only in countdown mode, judged by the option of the box that is visible.
  if (!Selected(m_PaintManager.FindControl(small ? L"DownTime" : L"DownTimeB"))) return 0;
  const int box = small ? 0 : 1;
  DuiLib::CControlUI* edits[4];
  for (int i = 0; i < 4; ++i) edits[i] = m_PaintManager.FindControl(kSettingEdits[i][box]);
  DuiLib::CControlUI* focus = m_PaintManager.GetFocus();
  auto focused = [&](int i) { return edits[i] != nullptr && edits[i] == focus; };
  if (key == VK_LEFT || key == VK_UP) {
    // The first digit is left out because nothing comes before it; the arrow key still counts as
    // handled.
    for (int i : {3, 2, 1}) {
      if (!focused(i)) continue;
      m_PaintManager.SendNotify(edits[i], L"backspace");
      break;
    }
    handled = TRUE;
    return 0;
  }
  if (key == VK_RIGHT || key == VK_DOWN) {
    for (int i : {0, 1, 2}) {
      if (!focused(i)) continue;
      m_PaintManager.SendNotify(edits[i], L"keyupnext");
      break;
    }
    handled = TRUE;
    return 0;
  }
  // Left to the edit, which removes the character itself; otherwise the branch below would turn an
  // emptied edit into 0 at once.
  if (key == VK_BACK) return 0;
  for (int i = 0; i < 4; ++i) {
    if (!focused(i)) continue;
    if (!IsDigitKey(key)) {
      // For a key that is no digit, the state and the controls are set from the number at the
      // start of the text, so stray characters disappear: "7x" becomes 7.
      m_state.down[i] = LeadingNumber(edits[i]->GetText().Str());
      SetDigitText(i);
      handled = TRUE;
      return 0;
    }
    m_state.down[i] = DigitOfKey(key);
    // Tens of minutes and tens of seconds go no higher than 5.
    if ((i == 0 || i == 2) && m_state.down[i] > 5) {
      // A 7 typed there becomes 5 in the state and in the controls.
      m_state.down[i] = 5;
      SetDigitText(i);
    }
    if (edits[i]->GetText().IsEmpty()) return 0;
    SetDigitText(i);
    if (i == 3) return 0;
    const std::wstring nextText = edits[i + 1] != nullptr ? edits[i + 1]->GetText().Str() : L"";
    // Moves on only to a digit that is still unset, so correcting one digit does not pull the
    // focus onto another already entered.
    if (nextText.empty() || nextText == L"0") m_PaintManager.SendNotify(edits[i], L"keyupnext");
    return 0;
  }
  return 0;
}

// Lets the window be dragged by its title area. The first name in each list is that area; the
// other four are controls lying on it that must keep their clicks.
LRESULT CTimerUI::OnButtonDown(LPARAM lParam, BOOL& handled) {
  const POINT point = PointOf(lParam);
  const wchar_t* const small[] = {L"titleLayout", L"UpTime", L"DownTime", L"Bigerbtn", L"Closebtn"};
  const wchar_t* const big[] = {L"titleBLayout", L"UpTimeB", L"DownTimeB", L"Smallerbtn", L"CloseBbtn"};
  for (const auto* names : {small, big}) {
    if (!Inside(m_PaintManager.FindControl(names[0]), point)) continue;
    for (int i = 1; i < 5; ++i) {
      if (Inside(m_PaintManager.FindControl(names[i]), point)) return 0;
    }
    // WM_NCLBUTTONDOWN takes screen coordinates. With HTCAPTION, Windows moves the window as if a
    // real caption had been pressed.
    POINT screen = point;
    ::ClientToScreen(GetHWND(), &screen);
    ::PostMessage(GetHWND(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    handled = TRUE;
  }
  return 0;
}

// Creates the single instance now; its window is created by the first Show.
void InstallTimerUI() { TimerUISlot::Install(CTimerUI::GetInstance()); }
