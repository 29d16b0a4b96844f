// The host's windows as real windows of the window layer, created, shown and
// destroyed on the host's own thread, which runs their messages. Frames and
// slide-show windows are top-level, a show over the whole primary monitor;
// windows with a parent are visible children; owned windows are visible
// pop-ups of their owner. A window with a painter
// draws through it; the frame, the document area and the document windows lay
// their children out when they change size.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/pptcom/host_windows.h"

namespace PowerPoint::detail {

class CHostThread;

class CNativeHostWindows : public IHostWindows {
 public:
  // What a window does with its messages and how it paints.
  struct SBehaviour {
    HostWindowHandler handler;
    HostWindowPainter painter;
  };

  explicit CNativeHostWindows(CHostThread& thread) : m_thread(thread) {}

  HWND CreateHostWindow(const std::wstring& className, const std::wstring& title, HWND parent,
                        HostWindowHandler handler, HostWindowPainter painter) override;
  HWND CreateOwnedWindow(const std::wstring& className, const std::wstring& title, HWND owner,
                         HostWindowHandler handler) override;
  void ShowHostWindow(HWND window, bool visible) override;
  void RetitleHostWindow(HWND window, const std::wstring& title) override;
  void FocusHostWindow(HWND window) override;
  void DestroyHostWindow(HWND window) override;
  void RepaintHostWindow(HWND window) override;

 private:
  HWND Create(const std::wstring& className, const std::wstring& title, HWND parent, DWORD style,
              SBehaviour behaviour, RECT place);

  CHostThread& m_thread;
  // Touched on the host thread only; a window's user data points at its behaviour.
  std::set<std::wstring> m_registered;
  // The behaviours of the windows not yet destroyed. When they go, a window still
  // standing forgets its own, so a message that reaches it later meets no freed one.
  struct SBehaviours : std::map<HWND, std::unique_ptr<SBehaviour>> {
    ~SBehaviours();
  };
  // Shared with the jobs that destroy windows, which may run after this object went.
  std::shared_ptr<SBehaviours> m_behaviours = std::make_shared<SBehaviours>();
};

}  // namespace PowerPoint::detail
