/*
 * Reads the guide files into tasks and steps, runs each task from step to step and keeps its
 * progress on disk. LoadMain has to run before windows report in; OnWindowCreated then registers
 * the window and starts the task of its class, and guide events go to that task's current step. A
 * finished step comes back through OnStepFinished, which saves progress and attaches the next one.
 * Tasks are linked by name only, so a link may lead to no task, and m_status holds the whole
 * status file between saves.
 */
#include "misc/novice/novice_guide.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "core/events/event_bus.h"
#include "core/files/json_file.h"
#include "core/helpers/process_singleton.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/screen.h"
#include "platform/win/window.h"

namespace {

constexpr size_t kShortestReadableFile = 10;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// kRead says only that the bytes were there: a missing main.txt or task file and one that fails to
// parse take different paths in the callers.
enum class EFileRead { kUnreadable, kRead };

// The first three bytes are the byte-order mark and are not looked at; a text
// that does not parse reads as null.
EFileRead ReadGuideFile(const std::wstring& path, Json::Value& root) {
  root = Json::Value();
  std::ifstream file(ToFsPath(path), std::ios::binary);
  if (!file) return EFileRead::kUnreadable;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() <= kShortestReadableFile) return EFileRead::kUnreadable;
  if (!ParseJsonText(bytes.substr(3), root)) root = Json::Value();
  return EFileRead::kRead;
}

std::wstring StringOf(const Json::Value& entry, const char* key) {
  const Json::Value& value = entry[key];
  return value.isString() ? Utf8ToWide(value.asString()) : std::wstring();
}

// Two base-10 integers with one character of any kind between them.
void ReadSize(const std::wstring& text, int& width, int& height) {
  width = height = 0;
  size_t used = 0;
  try {
    width = std::stoi(text, &used);
    // In "1024x768" the first read uses 4 characters, so the second starts at 5 and gives 768;
    // with "1024" alone substr throws and the height stays 0.
    height = std::stoi(text.substr(used + 1));
  } catch (const std::exception&) {
  }
}

}  // namespace

CNoviceGuide::CNoviceGuide(const Json::Value& entry, const Json::Value& status) {
  m_className = StringOf(entry, "class_name");
  m_pre = StringOf(entry, "task_pre");
  m_next = StringOf(entry, "task_next");
  m_interruptNext = StringOf(entry, "task_interrupt_next");
  ReadSize(StringOf(entry, "min_size"), m_minWidth, m_minHeight);
  if (entry["task_status"].isBool()) m_complete = entry["task_status"].asBool();
  if (entry["task_cur_step"].isInt()) m_current = entry["task_cur_step"].asInt();
  // Saved progress wins over the entry: task_cur_step 1 with a saved current_step 3 starts at 3.
  if (status.isObject()) {
    if (status["current_step"].isInt()) m_current = status["current_step"].asInt();
    if (status["complete_status"].isBool()) m_complete = status["complete_status"].asBool();
  }
}

bool CNoviceGuide::ReadSteps(const std::wstring& path) {
  Json::Value steps;
  // A task file that cannot be read leaves a task without steps, which counts as loaded and which
  // Start passes over.
  if (ReadGuideFile(path, steps) == EFileRead::kUnreadable) return true;
  if (!steps.isArray()) return false;
  for (const Json::Value& entry : steps) {
    if (!entry.isObject()) continue;
    auto step = std::make_unique<CGuideStep>(*this, entry);
    // An id of 0 means none was given; a repeated id replaces the step read before it.
    if (step->Id() == 0) continue;
    const int id = step->Id();
    m_steps[id] = std::move(step);
  }
  return true;
}

CGuideStep* CNoviceGuide::CurrentStep() const {
  const auto found = m_steps.find(m_current);
  return found == m_steps.end() ? nullptr : found->second.get();
}

// A task with a predecessor runs only while that one runs, and then from its first step.
bool CNoviceGuide::IsHeldBack() {
  if (m_pre.empty()) return false;
  const CNoviceGuide* pre = CNoviceGuideManager::GetInstance()->FindTask(m_pre);
  if (pre == nullptr || pre->IsComplete() || pre->CurrentStepId() <= 0) return true;
  // A true answer changes nothing, but here the question rewinds the task, even one saved as
  // complete.
  m_complete = false;
  m_current = 1;
  return false;
}

bool CNoviceGuide::ScreenTooSmall() const {
  const SIZE screen = CNoviceGuideManager::GetInstance()->ScreenSize();
  // One short side is enough: a 1280x800 minimum fails on 1366x768, since 768 is below 800. A
  // minimum of 0 sets no limit.
  return screen.cx < m_minWidth || screen.cy < m_minHeight;
}

void CNoviceGuide::SkipCurrentStep() {
  if (CGuideStep* step = CurrentStep()) OnStepFinished(step);
}

void CNoviceGuide::Start() {
  if (m_current == 0) m_current = 1;
  if (ScreenTooSmall()) {
    SkipCurrentStep();
    return;
  }
  CGuideStep* step = CurrentStep();
  if (m_complete || step == nullptr) return;
  step->Attach();
}

void CNoviceGuide::OnGuideEvent(int kind, DuiLib::CControlUI* container) {
  if (ScreenTooSmall()) {
    SkipCurrentStep();
    return;
  }
  CGuideStep* step = CurrentStep();
  if (m_complete || step == nullptr) return;
  step->OnGuideEvent(kind, container);
}

bool CNoviceGuide::OnStepFinished(void* finished) {
  auto* step = static_cast<CGuideStep*>(finished);
  // Noted before the next step attaches, because that step's ShowBubble detaches the step held
  // here.
  m_lastFinished = step;
  CNoviceGuideManager& manager = *CNoviceGuideManager::GetInstance();
  const auto next = m_steps.find(step->NextId());
  if (next != m_steps.end()) {
    // Moved and saved before Attach: an onperform step can open, find its anchor hidden and finish
    // inside that call, and setting m_current afterwards would turn progress back.
    m_current = next->first;
    manager.SaveTaskStatus(*this);
    next->second->Attach();
  } else {
    // No step has the next_id, as with 0, so the task is complete; m_current stays at the last
    // step.
    m_complete = true;
    manager.SaveTaskStatus(*this);
  }
  return true;
}

void CNoviceGuide::Interrupt() {
  if (CGuideStep* step = CurrentStep()) step->Detach();
  m_complete = false;
  m_lastFinished = nullptr;
}

void CNoviceGuide::EndBySpecialEvent() {
  EndForGood();
  m_special = true;
}

void CNoviceGuide::EndForGood() {
  m_complete = true;
  if (CGuideStep* step = CurrentStep()) step->Detach();
}

void CNoviceGuide::LetGoOfAnchors() {
  // Goes over all steps, since a finished one may still hold its hooks until the next bubble
  // opens.
  for (auto& [id, step] : m_steps) step->Detach();
}

void CNoviceGuide::DeleteSteps() {
  m_lastFinished = nullptr;
  for (auto& [id, step] : m_steps) step->Detach();
  m_steps.clear();
}

CNoviceGuideManager* CNoviceGuideManager::GetInstance() { return ProcessSingleton<CNoviceGuideManager>(); }

void CNoviceGuideManager::SetFolders(const std::wstring& guideFolder, const std::wstring& settingFolder) {
  m_guideFolder = guideFolder;
  m_settingFolder = settingFolder;
}

void CNoviceGuideManager::Reset() {
  m_windows.clear();
  m_classOf.clear();
  // Destroying the steps closes their bubbles and unhooks their anchors; folders, bubble maker and
  // screen function stay set.
  m_tasks.clear();
  m_status = Json::Value(Json::objectValue);
}

void CNoviceGuideManager::LoadMain() {
  if (m_guideFolder.empty()) m_guideFolder = ProgramPath(L"bin\\Config\\NoviceGuide");
  if (m_settingFolder.empty()) m_settingFolder = GetSettingDirectory();
  Json::Value main;
  if (ReadGuideFile(JoinPath(m_guideFolder, L"main.txt"), main) == EFileRead::kUnreadable) return;
  ReadGuideFile(JoinPath(m_settingFolder, L"status.txt"), m_status);
  if (!m_status.isObject()) m_status = Json::Value(Json::objectValue);
  if (!main.isArray()) return;
  for (const Json::Value& entry : main) {
    if (!entry.isObject() || !entry["task_file"].isString() || !entry["class_name"].isString()) continue;
    // The const lookup gives null for an unknown class; a plain one would add a null member, which
    // the next save would write out.
    const Json::Value& status = std::as_const(m_status)[entry["class_name"].asString()];
    auto task = std::make_unique<CNoviceGuide>(entry, status);
    const bool done = status.isObject() && status["complete_status"].isBool() && status["complete_status"].asBool();
    // A done task is kept only for its links, and then without steps, because its neighbours look
    // it up by name.
    if (done && task->Predecessor().empty() && task->Next().empty()) continue;
    if (!done && !task->ReadSteps(JoinPath(m_guideFolder, Utf8ToWide(entry["task_file"].asString())))) continue;
    if (task->ClassName().empty()) continue;
    const std::wstring name = task->ClassName();
    m_tasks[name] = std::move(task);
  }
}

void CNoviceGuideManager::Register(const std::wstring& className, SGuidedWindow window) {
  m_windows[className] = window;
}

void CNoviceGuideManager::StartRegisteredTask(const std::wstring& className, bool interruptFollower) {
  CNoviceGuide* task = FindTask(className);
  // IsHeldBack can clear the completed state, so it is asked before IsComplete below.
  if (task == nullptr || task->IsHeldBack()) return;
  if (interruptFollower && !task->IsComplete()) {
    // A follower the teacher finished stays finished: pausing it would bring its last bubble back.
    CNoviceGuide* follower = FindTask(task->InterruptNext());
    if (follower != nullptr && !follower->IsComplete()) {
      follower->Interrupt();
      SaveTaskStatus(*follower);
    }
  }
  task->Start();
}

void CNoviceGuideManager::AttachTitleBar(HWND frame) {
  // With no window object FindControlIn finds nothing here, so these steps need anchors from the
  // registry.
  Register(L"gui_title", SGuidedWindow{frame, nullptr});
  StartRegisteredTask(L"gui_title", false);
}

void CNoviceGuideManager::OnWindowCreated(DuiLib::WindowImplBase* window) {
  wchar_t name[256] = {};
  if (::GetClassName(window->GetHWND(), name, 256) == 0) return;
  const std::wstring className = name;
  m_classOf[window] = className;
  Register(className, SGuidedWindow{window->GetHWND(), window});
  StartRegisteredTask(className, true);
}

void CNoviceGuideManager::OnWindowDestroyed(DuiLib::WindowImplBase* window) {
  const auto known = m_classOf.find(window);
  if (known == m_classOf.end()) return;
  const std::wstring className = known->second;
  m_classOf.erase(known);
  m_windows.erase(className);
  CNoviceGuide* task = FindTask(className);
  if (task == nullptr) return;
  // Its controls and the bubbles it owned go with the window.
  task->LetGoOfAnchors();
  std::wstring follower = task->InterruptNext();
  // Unfinished, the task keeps its steps for the window's return and hands back to the task it
  // paused; finished, it drops them and leads to task_next.
  if (task->IsComplete()) {
    task->DeleteSteps();
    follower = task->Next();
  }
  if (CNoviceGuide* next = FindTask(follower)) next->Start();
}

void CNoviceGuideManager::OnWindowShown(DuiLib::WindowImplBase* window, bool show) {
  const auto known = m_classOf.find(window);
  if (known == m_classOf.end()) return;
  const std::wstring className = known->second;
  CNoviceGuide* task = FindTask(className);
  if (task == nullptr || task->IsComplete()) return;
  if (CGuideStep* step = task->CurrentStep(); step != nullptr && step->Bubble() != nullptr) step->Bubble()->Show(show);
}

void CNoviceGuideManager::StartTask(const std::wstring& className, int kind, DuiLib::CControlUI* container) {
  if (CNoviceGuide* task = FindTask(className)) task->OnGuideEvent(kind, container);
}

CNoviceGuide* CNoviceGuideManager::FindTask(const std::wstring& className) const {
  if (className.empty()) return nullptr;
  const auto found = m_tasks.find(className);
  return found == m_tasks.end() ? nullptr : found->second.get();
}

HWND CNoviceGuideManager::FindGuideWindow(const std::wstring& windowClass) const {
  // Only this word is matched without regard to case; other class names have to match the
  // registered one exactly before FindWindow is tried.
  if (AsciiLower(windowClass) == L"main") {
    if (HWND frame = FindRegisteredWindow(L"gui_title")) return frame;
    return CEventBus::GetInstance()->MainWindow();
  }
  if (HWND registered = FindRegisteredWindow(windowClass)) return registered;
  return ::FindWindow(windowClass.c_str(), nullptr);
}

HWND CNoviceGuideManager::FindRegisteredWindow(const std::wstring& className) const {
  const auto found = m_windows.find(className);
  return found == m_windows.end() ? nullptr : found->second.handle;
}

DuiLib::CControlUI* CNoviceGuideManager::FindControlIn(const std::wstring& className, const std::wstring& name) const {
  const auto found = m_windows.find(className);
  if (found == m_windows.end() || found->second.window == nullptr) return nullptr;
  return found->second.window->GetPaintManager().FindControl(name.c_str());
}

void CNoviceGuideManager::SaveTaskStatus(CNoviceGuide& task) {
  // A special-event end ends the whole chain, each task once.
  if (task.IsComplete() && task.EndedBySpecialEvent()) {
    for (const std::wstring* name : {&task.Predecessor(), &task.Next()}) {
      CNoviceGuide* linked = FindTask(*name);
      // A task that completed in the ordinary way is still marked, so the walk goes on through it
      // to the far end of the chain.
      if (linked == nullptr || (linked->IsComplete() && linked->EndedBySpecialEvent())) continue;
      // Both marks are set before the recursion, which stops it from coming back: ending B in A,
      // B, C saves A, which skips B, then C, then B itself.
      linked->EndBySpecialEvent();
      SaveTaskStatus(*linked);
    }
  }
  Json::Value& member = m_status[WideToUtf8(task.ClassName())];
  if (!member.isObject()) member = Json::Value(Json::objectValue);
  member["current_step"] = task.CurrentStepId();
  member["complete_status"] = task.IsComplete();
  // The whole of m_status is written again each time; when the file cannot be opened, the new
  // state stays in memory for a later save.
  std::ofstream file(ToFsPath(JoinPath(m_settingFolder, L"status.txt")), std::ios::binary | std::ios::trunc);
  if (!file) return;
  Json::StreamWriterBuilder styled;
  styled["indentation"] = "\t";
  // ReadGuideFile drops three bytes unseen, so without the mark the start of the JSON would be
  // lost.
  file << kByteOrderMark << Json::writeString(styled, m_status);
}

void CNoviceGuideManager::EndEveryTask() {
  for (auto& [name, task] : m_tasks) {
    if (task->IsComplete()) continue;
    task->EndForGood();
    SaveTaskStatus(*task);
  }
}

INoviceGuideBubble* CNoviceGuideManager::MakeBubble(CGuideStep& step, DuiLib::CControlUI* anchor) const {
  return m_bubbleMaker ? m_bubbleMaker(step, anchor) : nullptr;
}

SIZE CNoviceGuideManager::ScreenSize() const {
  if (m_screen) return m_screen();
  MONITORINFO info{};
  // GetMonitorInfo fails unless cbSize is filled in.
  info.cbSize = sizeof(info);
  if (!::GetMonitorInfo(::MonitorFromWindow(CEventBus::GetInstance()->MainWindow(), MONITOR_DEFAULTTONEAREST), &info)) {
    // With 0 by 0 a task with a positive minimum size counts as too small.
    return SIZE{0, 0};
  }
  return SIZE{info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top};
}
