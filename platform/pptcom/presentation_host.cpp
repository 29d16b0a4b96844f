/*
 * Builds the in-memory application with its frame window and thread, and keeps the one installed
 * instance that creation by class name attaches to. Install stores the options, Running starts a
 * host from them when none is connected, and Disconnect ends its use. Wrapper calls change the
 * state under the recursive state lock, while sinks have a mutex of their own and are invoked on
 * the host thread. Keys pressed in the frame go back through the same object model the wrappers
 * offer. Caption and painting are brought in line with the state afterwards, under the state lock.
 */
#include "platform/pptcom/presentation_host.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/pptcom/application.h"
#include "platform/pptcom/com_error.h"
#include "platform/pptcom/document_window.h"
#include "platform/pptcom/host_dialogs.h"
#include "platform/pptcom/host_objects.h"
#include "platform/pptcom/host_operations.h"
#include "platform/pptcom/host_path.h"
#include "platform/pptcom/host_registration.h"
#include "platform/pptcom/host_thread.h"
#include "platform/pptcom/native_host_windows.h"
#include "platform/pptcom/presentation.h"
#include "platform/pptcom/slide_show.h"
#include "platform/pptcom/slides.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/messages.h"

namespace PowerPoint {
namespace {

// The mutex guards the other three fields. Running stays null after Install until someone first
// asks for the host.
struct InstalledHost {
  std::mutex mutex;
  bool installed = false;
  CHostOptions options;
  std::shared_ptr<CPresentationHost> running;
};

// A function-local static is built on first use, and C++ makes that safe when several threads
// arrive at once.
InstalledHost& Installed() {
  static InstalledHost installed;
  return installed;
}

std::wstring ProgramFolder() {
  char buffer[PATH_MAX] = {};
  // readlink writes no terminating zero, so the text is taken by the returned length. A failed or
  // empty read gives an empty folder.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) return {};
  return detail::HostText(std::filesystem::path(std::string(buffer, static_cast<size_t>(length))).parent_path());
}

// The dot belongs to the prefix: "12.0" matches and "120.0" does not. A bare "12" is accepted by
// the second test.
bool Is2007(const std::wstring& version) { return version.rfind(L"12.", 0) == 0 || version == L"12"; }

}  // namespace

bool CHostOptions::Is2007() const { return PowerPoint::Is2007(version); }

namespace {

bool Is2010(const std::wstring& version) { return version.rfind(L"14.", 0) == 0 || version == L"14"; }

// The frame's caption with and without an active presentation, as each host version writes it.
std::wstring IdleCaption(const std::wstring& version) {
  return Is2007(version) || Is2010(version) ? L"Microsoft PowerPoint" : L"PowerPoint";
}

std::wstring DefaultCaptionFormat(const std::wstring& version) {
  if (Is2007(version)) return L"Microsoft PowerPoint - [%s]";
  return Is2010(version) ? L"%s - Microsoft PowerPoint" : L"%s - PowerPoint";
}

// Plain replacement of the first "%s" only, not printf, so percent signs in a name do no harm. A
// format without "%s" comes back unchanged. "%s - PowerPoint" with "lesson.pptx" gives
// "lesson.pptx - PowerPoint".
std::wstring Formatted(std::wstring format, const std::wstring& name) {
  const size_t at = format.find(L"%s");
  if (at != std::wstring::npos) format.replace(at, 2, name);
  return format;
}

}  // namespace

namespace detail {

constexpr WPARAM kShowKey = 0x74;  // F5: the show from the first slide; with Shift from the current one

constexpr WPARAM kUndoKey = 'Z';
constexpr WPARAM kRedoKey = 'Y';

// Ctrl+Z and Ctrl+Y: the journal's undo and redo, as the Undo and Redo controls do.
bool TookHistoryKey(CPresentationHost& host, WPARAM key) {
  // GetKeyState is negative while a key is down, so a value of 0 or more means Ctrl is up and the
  // key is left to others.
  if ((key != kUndoKey && key != kRedoKey) || GetKeyState(VK_CONTROL) >= 0) return false;
  try {
    // No wrapper member stands behind these keys, so the call is opened by hand on the
    // application's state, under names of its own that a fault can be injected for.
    CHostCall call(std::static_pointer_cast<HostObject>(host.State().shared_from_this()),
                   key == kUndoKey ? L"Application.UndoKey" : L"Application.RedoKey");
    key == kUndoKey ? call.State().journal.Undo() : call.State().journal.Redo();
  } catch (const _com_error&) {
    // A host made to fail: the key changes nothing.
  }
  // The key counts as handled even when undo or redo failed, so nothing else acts on it.
  return true;
}

constexpr WPARAM kPageUpKey = 0x21;
constexpr WPARAM kPageDownKey = 0x22;

// Page Up and Page Down: the slide before or after the edited one, selected as
// a click on its thumbnail selects it; nothing past the first or the last.
bool TookPageKey(CPresentationHost& host, WPARAM key) {
  if (key != kPageUpKey && key != kPageDownKey) return false;
  try {
    DocumentWindow window = host.Application().GetActiveWindow();
    View view = window.GetView();
    // On slide 3, Page Down aims at 4 and Page Up at 2. On slide 1, Page Up aims at 0, which the
    // range test below drops.
    const int32_t target = _Slide::FromDispatch(view.GetSlide()).GetSlideIndex() + (key == kPageDownKey ? 1 : -1);
    if (target >= 1 && target <= window.GetPresentation().GetSlides().GetCount()) view.GotoSlide(target);
  } catch (const _com_error&) {
    // No presentation or slide to move from, or a host made to fail: the key changes nothing.
  }
  return true;
}

// Modifiers are read as they were when the key was pressed, from the keyboard state of the host's thread.
HostWindowHandler EditingKeyHandler(std::weak_ptr<CPresentationHost> weak) {
  // The handler holds the host weakly, so a window does not keep its own host alive. Once the host
  // is gone, keys are reported as not handled.
  return [weak](UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_KEYDOWN) return false;
    auto host = weak.lock();
    if (!host) return false;
    if (TookHistoryKey(*host, wParam) || TookPageKey(*host, wParam)) return true;
    if (wParam != kShowKey) return false;
    const bool fromCurrent = GetKeyState(VK_SHIFT) < 0;
    try {
      _Presentation active = host->Application().GetActivePresentation();
      if (!active) return true;
      // The current slide is read before the show starts, so if reading it fails, no show is left
      // running.
      const int32_t current =
          fromCurrent ? _Slide::FromDispatch(host->Application().GetActiveWindow().GetView().GetSlide()).GetSlideIndex()
                      : 1;
      SlideShowWindow show = active.GetSlideShowSettings().Run();
      // Run already begins at slide 1, so only a later slide needs the jump.
      if (current > 1) show.GetView().GotoSlide(current);
    } catch (const _com_error&) {
      // Nothing to show, or a host made to fail: the key changes nothing.
    }
    return true;
  };
}

}  // namespace detail

namespace {
}  // namespace

CPresentationHost::CPresentationHost(CHostOptions options)
    : m_options(std::move(options)), m_state(std::make_shared<detail::ApplicationNode>()),
      m_thread(std::make_unique<detail::CHostThread>()) {
  // The default windows work on the host thread, so the thread must exist first; it does, being
  // made in the initializer list. Windows given by the caller are kept.
  if (!m_options.windows) m_options.windows = std::make_shared<detail::CNativeHostWindows>(*m_thread);
  if (m_options.installFolder.empty()) m_options.installFolder = ProgramFolder();
  // Made only now because the dialogs share the windows object chosen above.
  m_dialogs = std::make_unique<detail::CHostDialogs>(m_options.windows);
  m_caption = IdleCaption(m_options.version);
}

std::shared_ptr<CPresentationHost> CPresentationHost::Create(CHostOptions options) {
  // The key handler takes a weak pointer to the host, which needs a shared_ptr that already owns
  // it. That is why the windows are created here and not in the constructor.
  std::shared_ptr<CPresentationHost> host(new CPresentationHost(std::move(options)));
  auto& state = *host->m_state;
  state.host = host;
  state.hwnd = host->Windows().CreateHostWindow(Is2007(host->m_options.version) ? kFrameClass2007 : kFrameClass,
                                                host->m_caption, nullptr, detail::EditingKeyHandler(host));
  // The frame must exist before this window, which takes it as its parent.
  state.mdiClient = host->Windows().CreateHostWindow(kMdiClientClass, L"", state.hwnd);
  return host;
}

CPresentationHost::~CPresentationHost() {
  // The host thread goes first: events it still delivers may touch the state.
  m_thread.reset();
}

_Application CPresentationHost::Application() { return _Application(m_state); }

void CPresentationHost::Install(CHostOptions options) {
  auto& installed = Installed();
  std::lock_guard lock(installed.mutex);
  // Must come before the move below, which empties options.
  detail::RegisterInstalledHost(options.version);
  installed.installed = true;
  installed.options = std::move(options);
  // Only this reference is dropped; the old host is not disconnected, and whoever still holds it
  // can go on using it. The next Running starts a host with the new options.
  installed.running.reset();
}

void CPresentationHost::Uninstall() {
  auto& installed = Installed();
  // Declared outside the locked block so that disconnecting the host, and perhaps destroying it
  // and ending its thread, happens after the installed mutex is released.
  std::shared_ptr<CPresentationHost> previous;
  {
    std::lock_guard lock(installed.mutex);
    installed.installed = false;
    previous = std::move(installed.running);
    detail::UnregisterInstalledHost();
  }
  if (previous) previous->Disconnect();
}

std::shared_ptr<CPresentationHost> CPresentationHost::Running() {
  auto& installed = Installed();
  std::lock_guard lock(installed.mutex);
  if (!installed.installed) return nullptr;
  // Creating under the mutex gives two simultaneous callers the same host. The options are copied,
  // so a restart after a disconnect uses them again, including a windows object the caller
  // supplied.
  if (!installed.running || !installed.running->IsConnected()) installed.running = Create(installed.options);
  return installed.running;
}

std::shared_ptr<CPresentationHost> CPresentationHost::Active() {
  auto& installed = Installed();
  std::lock_guard lock(installed.mutex);
  if (!installed.installed || !installed.running || !installed.running->IsConnected()) return nullptr;
  return installed.running;
}

void CPresentationHost::DestroyMainWindow() {
  std::lock_guard lock(m_stateMutex);
  Windows().DestroyHostWindow(m_state->hwnd);
}

void CPresentationHost::InjectFault(const std::wstring& member, HRESULT hr, std::wstring description, int times) {
  std::lock_guard lock(m_stateMutex);
  // A new fault for the same member replaces the earlier one, along with its remaining count.
  m_faults[member] = Fault{hr, std::move(description), times};
}

void CPresentationHost::ClearFaults() {
  std::lock_guard lock(m_stateMutex);
  // Observers stay registered; only the faults go.
  m_faults.clear();
}

void CPresentationHost::ObserveMember(const std::wstring& member, std::function<void()> observer) {
  std::lock_guard lock(m_stateMutex);
  if (observer) {
    m_observers[member] = std::move(observer);
  } else {
    m_observers.erase(member);
  }
}

HRESULT CPresentationHost::TakeFault(const std::wstring& member, std::wstring* description) {
  std::lock_guard lock(m_stateMutex);
  // The observer runs before the fault lookup, so it also sees calls that are about to fail.
  if (auto observed = m_observers.find(member); observed != m_observers.end()) observed->second();
  auto it = m_faults.find(member);
  if (it == m_faults.end()) return S_OK;
  const HRESULT hr = it->second.hr;
  if (description) *description = it->second.description;
  // With a count of 2 the first call leaves 1 and the second erases the entry, so the third
  // succeeds. A count of 0 or below never runs down and lasts until ClearFaults. The result was
  // copied above because erasing ends the entry.
  if (it->second.remaining > 0 && --it->second.remaining == 0) m_faults.erase(it);
  return hr;
}

void CPresentationHost::Disconnect() {
  std::lock_guard lock(m_stateMutex);
  m_connected = false;
}

bool CPresentationHost::IsConnected() const {
  std::lock_guard lock(m_stateMutex);
  return m_connected;
}

bool CPresentationHost::IsHostThread() const { return m_thread->IsCurrent(); }

void CPresentationHost::PushUndoEntry(std::wstring entry) {
  std::lock_guard lock(m_stateMutex);
  auto window = m_state->activeWindow.lock();
  // The entry is tied to the presentation of the active window, or to none when no window is
  // active.
  m_state->journal.Push(std::move(entry), window ? window->presentation.lock() : nullptr);
}

std::vector<std::wstring> CPresentationHost::FollowedAddresses() const {
  std::lock_guard lock(m_stateMutex);
  return m_followed;
}

void CPresentationHost::RecordFollowed(const std::wstring& address) {
  std::lock_guard lock(m_stateMutex);
  m_followed.push_back(address);
}

void CPresentationHost::RecordPaneClick(const std::wstring& action) {
  std::lock_guard lock(m_stateMutex);
  m_paneClicks.push_back(action);
}

std::vector<std::wstring> CPresentationHost::PaneClickActions() const {
  std::lock_guard lock(m_stateMutex);
  return m_paneClicks;
}

void CPresentationHost::SetCaptionFormat(std::wstring format) {
  std::lock_guard lock(m_stateMutex);
  m_captionFormat = std::move(format);
  RefreshCaption();
}

void CPresentationHost::RefreshCaption() {
  auto window = m_state->activeWindow.lock();
  auto presentation = window ? window->presentation.lock() : nullptr;
  const std::wstring format = m_captionFormat.empty() ? DefaultCaptionFormat(m_options.version) : m_captionFormat;
  const std::wstring caption =
      presentation && presentation->alive ? Formatted(format, presentation->name) : IdleCaption(m_options.version);
  // m_caption holds the title last given to the frame, so an unchanged name costs no window call.
  if (caption == m_caption || m_state->hwnd == nullptr) return;
  m_caption = caption;
  Windows().RetitleHostWindow(m_state->hwnd, caption);
}

// Slide show windows repaint whether or not the application is visible; document windows wait for
// it. The flag stays set while any of them wait, so a later call tries again.
void CPresentationHost::RefreshPainting() {
  if (!m_state->repaintDue) return;
  bool waiting = false;
  for (const auto& presentation : m_state->presentations) {
    if (presentation->show) Windows().RepaintHostWindow(presentation->show->hwnd);
    if (presentation->windows.empty()) continue;
    if (!m_state->visible) {
      waiting = true;  // painted when the application shows
      continue;
    }
    for (const auto& window : presentation->windows) Windows().RepaintHostWindow(window->hwnd);
  }
  m_state->repaintDue = waiting;
}

HWND CPresentationHost::OpenDialog(const std::wstring& title, const std::vector<std::wstring>& buttons,
                                   const std::wstring& text, bool owned) {
  HWND frame;
  {
    std::lock_guard lock(m_stateMutex);
    // The lock is held only to read the frame; opening the dialog happens after this function has
    // released it.
    frame = m_state->hwnd;
  }
  return m_dialogs->Open(title, buttons, text, owned ? frame : nullptr);
}

std::vector<std::wstring> CPresentationHost::DialogAnswers(HWND dialog) const { return m_dialogs->Answers(dialog); }

void CPresentationHost::ShowTaskPane(const std::wstring& text) {
  HWND frame;
  {
    std::lock_guard lock(m_stateMutex);
    frame = m_state->hwnd;
    // After the first call the pane exists, and only its text changes.
    if (m_taskPaneText != nullptr) {
      Windows().RetitleHostWindow(m_taskPaneText, text);
      return;
    }
  }
  HWND window = Windows().CreateHostWindow(L"MsoCommandBarDock", L"MsoDockRight", frame);
  // Each new window becomes the parent of the next, so the text box ends up at the bottom of the
  // chain.
  for (const wchar_t* className : {L"MsoCommandBar", L"MsoWorkPane", L"NUIPane", L"NetUIHWND", L"NetUICtrlNotifySink"}) {
    window = Windows().CreateHostWindow(className, L"", window);
  }
  const HWND box = Windows().CreateHostWindow(L"RICHEDIT60W", text, window);
  std::lock_guard lock(m_stateMutex);
  m_taskPaneText = box;
}

void CPresentationHost::SetBuildSteps(int32_t slideId, int32_t steps) {
  std::lock_guard lock(m_stateMutex);
  for (const auto& presentation : m_state->presentations) {
    for (const auto& slide : presentation->slides) {
      // Slides of all open presentations are searched, so an id used in two of them sets both.
      // Negative counts become 0, and an unknown id changes nothing.
      if (slide->slideId == slideId) slide->buildSteps = std::max(steps, 0);
    }
  }
}

size_t CPresentationHost::SinkCount() const {
  std::lock_guard lock(m_sinkMutex);
  return m_sinks.size();
}

DWORD CPresentationHost::AddSink(IDispatchPtr sink) {
  std::lock_guard lock(m_sinkMutex);
  // Cookies count up from 1 and a removed one is not handed out again, so a stale cookie does not
  // remove a newer sink.
  const DWORD cookie = m_nextCookie++;
  m_sinks.emplace_back(cookie, std::move(sink));
  return cookie;
}

bool CPresentationHost::RemoveSink(DWORD cookie) {
  std::lock_guard lock(m_sinkMutex);
  return std::erase_if(m_sinks, [&](const auto& entry) { return entry.first == cookie; }) > 0;
}

void CPresentationHost::DeliverEvent(DISPID dispid, std::vector<VARIANT>& args) {
  std::vector<IDispatchPtr> sinks;
  {
    std::lock_guard lock(m_sinkMutex);
    // Sinks are copied so that one may add or remove sinks during the event without blocking on
    // this mutex. A sink removed meanwhile still gets this event; one added waits for the next.
    for (const auto& entry : m_sinks) sinks.push_back(entry.second);
  }
  if (sinks.empty()) return;
  // Capturing by reference works because the caller waits here until the job is done. The sinks
  // run one after another on the same args.
  m_thread->RunAndWait([&] {
    for (const auto& sink : sinks) {
      VARIANT ignored;
      // A sink's failure is its own; the host carries on as the real one does.
      try {
        sink->Invoke(dispid, DISPATCH_METHOD, args, &ignored);
      } catch (...) {
      }
    }
  });
}

}  // namespace PowerPoint
