#include "platform/win/message_queue.h"

#include <memory>
#include <optional>

#include "platform/win/clock.h"
#include "platform/win/copy_data.h"
#include "platform/win/key_message_flags.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/last_error.h"
#include "platform/win/message_port.h"
#include "platform/win/office_windows.h"
#include "platform/win/pointer_input.h"
#include "platform/win/thread_identity.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"
#include "platform/win/window_access.h"
#include "platform/win/window_update.h"

using orva::win::CThreadQueue;
using orva::win::CWindowTable;
using orva::win::SWindowRoute;

namespace {

std::optional<uint64_t> DeadlineAfter(std::optional<UINT> timeoutMs) {
  if (!timeoutMs) {
    return std::nullopt;
  }
  return GetTickCount64() + *timeoutMs;
}

// Hands the message to the window's thread and waits for its answer, serving
// messages other threads send to this one meanwhile.
std::optional<LRESULT> SendAcrossThreads(const SWindowRoute& target, UINT message, WPARAM wParam, LPARAM lParam,
                                         std::optional<UINT> timeoutMs, bool abortIfHung) {
  std::shared_ptr<CThreadQueue> queue = target.queue.lock();
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
  }
  if (abortIfHung && queue->IsHung()) {
    SetLastError(ERROR_TIMEOUT);
    return std::nullopt;
  }
  const std::shared_ptr<CThreadQueue>& self = CThreadQueue::Current();
  const auto* copy = message == WM_COPYDATA ? reinterpret_cast<const COPYDATASTRUCT*>(lParam) : nullptr;
  auto sent = copy != nullptr ? std::make_shared<orva::win::CSentMessage>(target.handle, wParam, *copy, self)
                              : std::make_shared<orva::win::CSentMessage>(target.handle, message, wParam, lParam, self);
  if (!queue->Send(sent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
  }
  std::optional<uint64_t> deadline = DeadlineAfter(timeoutMs);
  while (!sent->IsAnswered()) {
    self->ClearWake();
    self->ServeSentMessages();
    if (sent->IsAnswered()) {
      break;
    }
    if (deadline && GetTickCount64() >= *deadline) {
      SetLastError(ERROR_TIMEOUT);
      return std::nullopt;
    }
    self->Wait(deadline, false, -1);
  }
  if (!sent->Delivered()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
  }
  return sent->Result();
}

std::optional<LRESULT> SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                    std::optional<UINT> timeoutMs) {
  CWindowTable& table = CWindowTable::Instance();
  if (std::optional<SWindowRoute> record = table.Route(window)) {
    if (record->threadId == GetCurrentThreadId()) {
      return table.CallProcedure(window, message, wParam, lParam);
    }
    return SendAcrossThreads(*record, message, wParam, lParam, timeoutMs, (flags & SMTO_ABORTIFHUNG) != 0);
  }
  if (std::optional<orva::win::SDirectoryEntry> entry = orva::win::ForeignWindow(window)) {
    LRESULT result = 0;
    if (orva::win::CMessagePort::Deliver(*entry, orva::win::EPortDelivery::Send, message, wParam, lParam, flags,
                                         timeoutMs, &result)) {
      return result;
    }
    return std::nullopt;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return std::nullopt;
}

BOOL PostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (std::optional<SWindowRoute> record = CWindowTable::Instance().Route(window)) {
    std::shared_ptr<CThreadQueue> queue = record->queue.lock();
    MSG msg{window, message, wParam, lParam, GetTickCount(), {}};
    if (queue && queue->Post(msg)) {
      return TRUE;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (std::optional<orva::win::SDirectoryEntry> entry = orva::win::ForeignWindow(window)) {
    return orva::win::CMessagePort::Deliver(*entry, orva::win::EPortDelivery::Post, message, wParam, lParam, 0,
                                            std::nullopt, nullptr)
               ? TRUE
               : FALSE;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

// Every top-level window of the user: this process's and the others'.
std::vector<HWND> BroadcastTargets() {
  std::vector<HWND> targets;
  EnumWindows(
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&targets));
  return targets;
}

bool ValidFilterWindow(HWND window) {
  return window == nullptr || window == reinterpret_cast<HWND>(-1) || CWindowTable::Instance().Contains(window);
}

}  // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == HWND_BROADCAST) {
    for (HWND target : BroadcastTargets()) {
      SendToWindow(target, message, wParam, lParam, SMTO_NORMAL, std::nullopt);
    }
    return 0;
  }
  return SendToWindow(window, message, wParam, lParam, SMTO_NORMAL, std::nullopt).value_or(0);
}

LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                           DWORD_PTR* result) {
  if (window == HWND_BROADCAST) {
    for (HWND target : BroadcastTargets()) {
      SendToWindow(target, message, wParam, lParam, flags, timeout);
    }
    if (result) {
      *result = 0;
    }
    return TRUE;
  }
  std::optional<LRESULT> answer = SendToWindow(window, message, wParam, lParam, flags, timeout);
  if (!answer) {
    return 0;
  }
  if (result) {
    *result = static_cast<DWORD_PTR>(*answer);
  }
  return TRUE;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);  // the data would be gone before the window reads it
    return FALSE;
  }
  if (window == nullptr) {
    return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
  }
  if (IsOfficeWindowHandle(window)) {
    return orva::win::OfficePostMessage(window, message, wParam, lParam);
  }
  if (window == HWND_BROADCAST) {
    for (HWND target : BroadcastTargets()) {
      PostToWindow(target, message, wParam, lParam);
    }
    return TRUE;
  }
  return PostToWindow(window, message, wParam, lParam);
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  std::shared_ptr<CThreadQueue> queue =
      threadId == GetCurrentThreadId() ? CThreadQueue::Current() : CThreadQueue::OfThread(threadId);
  MSG msg{nullptr, message, wParam, lParam, GetTickCount(), {}};
  if (!queue || !queue->Post(msg)) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return TRUE;
}

void PostQuitMessage(int exitCode) { CThreadQueue::Current()->PostQuit(exitCode); }

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg || !ValidFilterWindow(window)) {
    SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return -1;
  }
  const std::shared_ptr<CThreadQueue>& queue = CThreadQueue::Current();
  orva::win::SMessageFilter filter{window, filterMin, filterMax};
  for (;;) {
    queue->ClearWake();
    queue->ServeSentMessages();
    if (queue->Take(msg, filter, true)) {
      orva::win::TranslatePointerMessage(msg);
      orva::win::NoteRetrievedMessage(*msg);
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    queue->Wait(std::nullopt, true, -1);
  }
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg || !ValidFilterWindow(window)) {
    SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::shared_ptr<CThreadQueue>& queue = CThreadQueue::Current();
  queue->ClearWake();
  queue->ServeSentMessages();
  orva::win::SMessageFilter filter{window, filterMin, filterMax};
  if (!queue->Take(msg, filter, (removeFlags & PM_REMOVE) != 0)) {
    return FALSE;
  }
  if (removeFlags & PM_REMOVE) {
    orva::win::TranslatePointerMessage(msg);
    orva::win::NoteRetrievedMessage(*msg);
  }
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
    return FALSE;
  }
  if (msg->lParam & orva::win::kKeyCharactersPosted) return TRUE;
  // No keyboard layout here: keys that stand for one character give it unshifted.
  WPARAM key = msg->wParam;
  bool control = key == 0x08 || key == 0x09 || key == 0x0D || key == 0x1B || key == 0x20;
  bool digit = key >= '0' && key <= '9';
  bool letter = key >= 'A' && key <= 'Z';
  if (msg->message == WM_KEYDOWN && (control || digit || letter)) {
    WPARAM character = letter ? key - 'A' + 'a' : key;
    PostMessage(msg->hwnd, WM_CHAR, character, msg->lParam);
  }
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) {
    return 0;
  }
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) {
    return 0;
  }
  if (msg->message == WM_PAINT) {
    orva::win::PrepareToPaint(msg->hwnd);
  }
  const std::optional<LRESULT> result =
      CWindowTable::Instance().CallIfPresent(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (!result) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  }
  return result.value_or(0);
}
