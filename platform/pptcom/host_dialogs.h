// The host's own dialogs (message boxes, insert and file dialogs, notices) as
// real windows: what the program's dialog watcher finds by title, reads and
// answers. Each dialog records how it was answered and ends when answered.
// Private to the host; the windows live on the host's thread, the answers may
// be read from any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pptcom/host_windows.h"

namespace PowerPoint::detail {

inline constexpr wchar_t kDialogClass[] = L"#32770";
inline constexpr wchar_t kDialogTextClass[] = L"MSOUNISTAT";
inline constexpr wchar_t kDialogButtonClass[] = L"Button";
inline constexpr wchar_t kClosedAnswer[] = L"close";

class CHostDialogs {
 public:
  explicit CHostDialogs(std::weak_ptr<IHostWindows> windows) : m_windows(std::move(windows)) {}

  HWND Open(const std::wstring& title, const std::vector<std::wstring>& buttons, const std::wstring& text,
            HWND owner);
  std::vector<std::wstring> Answers(HWND dialog) const;

 private:
  struct SAnswers {
    std::mutex lock;
    std::map<HWND, std::vector<std::wstring>> given;
  };
  HostWindowHandler Answering(std::shared_ptr<HWND> dialog, UINT message, std::wstring answer) const;

  std::weak_ptr<IHostWindows> m_windows;
  std::shared_ptr<SAnswers> m_answers = std::make_shared<SAnswers>();
};

}  // namespace PowerPoint::detail
