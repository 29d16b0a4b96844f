// What every preview is underneath: one skin's content laid into one of the
// long-lived host windows, marked with the preview's content tag. The content
// is built when the window shows another preview's (or none), from the parsed
// markup after the first time; the window destroys it when the next preview
// takes its place, and the pane then forgets every control it found before
// any late report can reach them.
//
// A preview derives from it, finds its own controls once per content, says
// which of the window's sources (keys, wheel, mouse) it takes while it shows,
// and what the buttons of the frame every preview skin has do: close,
// previous and next, insert, full screen. UI thread only.
#pragma once

#include "platform/dui/dialog_builder.h"
#include "platform/dui/ui_defs.h"

namespace DuiLib {
class CContainerUI;
class CControlUI;
}  // namespace DuiLib
class CBaseWindowWithCef;

class CPreviewPane : public DuiLib::INotifyUI, public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  bool HasContent() const { return m_root != nullptr; }

 protected:
  // who names the preview in the log.
  CPreviewPane(CBaseWindowWithCef& window, const wchar_t* skin, int contentTag, const wchar_t* who);
  virtual ~CPreviewPane() = default;

  // Whether the window shows this preview's content.
  bool IsMounted() const;
  // The content on show in the window, built and laid in unless it is there
  // already; false when the skin cannot be built.
  bool MountContent();
  // Over the frame, without the window's browser or size box.
  void ShowOverFrame();
  // A named control of the content; a missing one is logged.
  DuiLib::CControlUI* Find(const wchar_t* name) const;
  // A click, to the debugger's output, as the previews always told it.
  static void TraceClick(const DuiLib::TNotifyUI& msg);
  // True when msg is a click on a button of the frame, handed to its hook.
  bool TakeFrameClick(const DuiLib::TNotifyUI& msg);

  // The controls of a new content.
  virtual void FindControls() = 0;
  // The window's sources this preview listens to, taken from whoever had them.
  virtual void BindHostSources() {}
  // The content is gone (the root is already null): drop every control and
  // end what was started for it.
  virtual void ForgetContent() = 0;

  // What the frame's buttons do: "btn_close", "btn_pre" and "btn_next" (a step
  // of -1 or 1), "btn_insert", "btn_fullpreview", and the strip's
  // "scrollLeftBtn" and "scrollRigthBtn".
  virtual void Close() = 0;
  virtual void Step(int direction) = 0;
  virtual void Insert() = 0;
  virtual void OpenFullPreview() {}
  virtual void ScrollStrip(int /*direction*/) {}

  DuiLib::CContainerUI* m_root = nullptr;

 private:
  bool OnRootDestroy(void*);

  CBaseWindowWithCef& m_window;
  const wchar_t* m_skin;
  int m_contentTag;
  const wchar_t* m_who;
  DuiLib::CDialogBuilder m_builder;
};
