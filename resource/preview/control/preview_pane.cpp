/*
 * Builds one skin's content, lays it into a host window and turns clicks on the frame's buttons
 * into calls of the derived preview's hooks. MountContent wires everything up, and the root's
 * destroy event undoes it through OnRootDestroy. Whether the content is on show depends on two
 * things together, the window's content tag and m_root.
 */
#include "resource/preview/control/preview_pane.h"

#include <string>

#include "platform/dui/container_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/debug_output.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/host/base_window_with_cef.h"

CPreviewPane::CPreviewPane(CBaseWindowWithCef& window, const wchar_t* skin, int contentTag, const wchar_t* who)
    : m_window(window), m_skin(skin), m_contentTag(contentTag), m_who(who) {}

DuiLib::CControlUI* CPreviewPane::CreateControl(const wchar_t* name) { return CreatePreviewControl(name); }

bool CPreviewPane::IsMounted() const { return m_window.GetContentTag() == m_contentTag && m_root != nullptr; }

bool CPreviewPane::MountContent() {
  if (IsMounted()) return true;
  DuiLib::CPaintManagerUI& manager = m_window.GetPaintManager();
  m_root = BuildPreviewContent(m_builder, m_skin, this, manager, m_who);
  if (m_root == nullptr) return false;
  // Find searches under m_root, so the controls can be looked up only after the root is stored and
  // known not to be null. A failed build returns before anything is subscribed.
  FindControls();
  manager.AddNotifier(this);
  m_root->OnDestroy += DuiLib::MakeDelegate(this, &CPreviewPane::OnRootDestroy);
  BindHostSources();
  // The tag is set before the content goes in, and from here IsMounted is true, so a second
  // MountContent returns early instead of building again.
  m_window.SetContentTag(m_contentTag);
  m_window.SetContent(m_root);
  return true;
}

void CPreviewPane::ShowOverFrame() {
  m_window.GetPaintManager().SetSizeBox({});
  ShowPreviewWindow(m_window);
}

DuiLib::CControlUI* CPreviewPane::Find(const wchar_t* name) const {
  return FindPreviewControl(m_window.GetPaintManager(), m_root, name, m_who);
}

void CPreviewPane::TraceClick(const DuiLib::TNotifyUI& msg) {
  OutputDebugStringW((std::wstring(msg.sType.GetData()) + L"\t\t" + msg.pSender->GetName().GetData() + L"\r\n").c_str());
}

bool CPreviewPane::TakeFrameClick(const DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return false;
  const DuiLib::CDuiString& name = msg.pSender->GetName();
  if (name == L"btn_close") {
    Close();
  } else if (name == L"btn_pre") {
    Step(-1);
  } else if (name == L"btn_next") {
    Step(1);
  } else if (name == L"btn_insert") {
    Insert();
  } else if (name == L"btn_fullpreview") {
    OpenFullPreview();
  } else if (name == L"scrollLeftBtn") {
    ScrollStrip(-1);
  } else if (name == L"scrollRigthBtn") {
    ScrollStrip(1);
  } else {
    // A click on some other control is left to the caller, which can still handle it as its own.
    return false;
  }
  return true;
}

// The root goes first: a cancelled fetch may report at once, and its report
// must find no content to show itself in.
bool CPreviewPane::OnRootDestroy(void*) {
  m_window.GetPaintManager().RemoveNotifier(this);
  m_root = nullptr;
  ForgetContent();
  return true;
}
