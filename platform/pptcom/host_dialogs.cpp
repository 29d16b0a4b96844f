/*
 * Builds a dialog from an owned window, a text child and its buttons, and records the caption of
 * the button that was clicked.
 */
#include "platform/pptcom/host_dialogs.h"

#include "platform/win/messages.h"

namespace PowerPoint::detail {

HostWindowHandler CHostDialogs::Answering(std::shared_ptr<HWND> dialog, UINT message, std::wstring answer) const {
  // The handler captures the shared answers and a weak reference to the windows, not this object,
  // so it can outlive it. The handle sits behind a shared pointer because it is known only after
  // the handler has been made.
  return [answers = m_answers, windows = m_windows, dialog, message, answer](UINT got, WPARAM, LPARAM) {
    if (got != message) return false;
    {
      std::lock_guard<std::mutex> held(answers->lock);
      answers->given[*dialog].push_back(answer);
    }
    if (auto owner = windows.lock()) owner->DestroyHostWindow(*dialog);
    return true;
  };
}

HWND CHostDialogs::Open(const std::wstring& title, const std::vector<std::wstring>& buttons, const std::wstring& text,
                        HWND owner) {
  auto windows = m_windows.lock();
  if (!windows) return nullptr;
  auto dialog = std::make_shared<HWND>(nullptr);
  *dialog = windows->CreateOwnedWindow(kDialogClass, title, owner, Answering(dialog, WM_CLOSE, kClosedAnswer));
  if (*dialog == nullptr) return nullptr;
  {
    std::lock_guard<std::mutex> held(m_answers->lock);
    m_answers->given[*dialog];
  }
  windows->CreateHostWindow(kDialogTextClass, text, *dialog);
  for (const std::wstring& caption : buttons) {
    windows->CreateHostWindow(kDialogButtonClass, caption, *dialog, Answering(dialog, BM_CLICK, caption));
  }
  return *dialog;
}

std::vector<std::wstring> CHostDialogs::Answers(HWND dialog) const {
  std::lock_guard<std::mutex> held(m_answers->lock);
  const auto found = m_answers->given.find(dialog);
  // An unknown dialog and one not yet answered both give an empty list.
  return found == m_answers->given.end() ? std::vector<std::wstring>() : found->second;
}

}  // namespace PowerPoint::detail
