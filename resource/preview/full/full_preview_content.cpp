#include "resource/preview/full/full_preview_content.h"

#include "platform/dui/container_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/host/full_preview_window.h"

CFullPreviewContent::CFullPreviewContent(int contentTag, const wchar_t* skin, const wchar_t* who)
    : m_window(*CFullPreviewWindow::GetInstance()), m_contentTag(contentTag), m_skin(skin), m_who(who) {}

DuiLib::CControlUI* CFullPreviewContent::CreateControl(const wchar_t* name) { return CreatePreviewControl(name); }

DuiLib::CPaintManagerUI& CFullPreviewContent::Manager() const { return m_window.GetPaintManager(); }

bool CFullPreviewContent::IsOnShow() const {
  return m_root != nullptr && m_window.GetContentTag() == m_contentTag && ::IsWindowVisible(m_window.GetHWND());
}

RECT CFullPreviewContent::PictureRect() const { return m_picture != nullptr ? m_picture->GetPos() : RECT{}; }

SIZE CFullPreviewContent::RootSize() const {
  if (m_root == nullptr) return {};
  const RECT pos = m_root->GetPos();
  return {pos.right - pos.left, pos.bottom - pos.top};
}

DuiLib::CControlUI* CFullPreviewContent::Find(const wchar_t* name) const {
  return m_root != nullptr ? FindPreviewControl(Manager(), m_root, name, m_who) : nullptr;
}

void CFullPreviewContent::Show() {
  if (m_window.GetContentTag() != m_contentTag || m_root == nullptr) {
    if (!Build()) return;
  }
  ShowPreview();
  ShowPreviewWindow(m_window);
  OnShown();
}

bool CFullPreviewContent::Build() {
  DuiLib::CContainerUI* root = BuildPreviewContent(m_builder, m_skin, this, Manager(), m_who);
  if (root == nullptr) return false;
  m_root = root;
  m_picture = Find(L"imagelayout");
  m_pictureParent = Find(L"imageparentlayout");
  m_loading = Find(L"loading_lay");
  m_pictureLayer = Find(L"preview_lay");
  m_root->OnSize += DuiLib::MakeDelegate(this, &CFullPreviewContent::OnContentSize);
  m_root->OnDestroy += DuiLib::MakeDelegate(this, &CFullPreviewContent::OnRootDestroy);
  Manager().AddNotifier(this);
  OnBuilt();
  // Only the twin that filled the window last hears its keys.
  m_window.OnPrevious.Clear();
  m_window.OnPrevious += DuiLib::MakeDelegate(this, &CFullPreviewContent::OnPrevious);
  m_window.OnNext.Clear();
  m_window.OnNext += DuiLib::MakeDelegate(this, &CFullPreviewContent::OnNext);
  m_window.OnEscape.Clear();
  m_window.OnEscape += DuiLib::MakeDelegate(this, &CFullPreviewContent::OnEscape);
  m_window.SetContentTag(m_contentTag);
  m_window.SetContent(m_root);
  return true;
}

void CFullPreviewContent::ShowLoading() {
  SetShown(m_pictureLayer, false);
  SetShown(m_loading, true);
}

void CFullPreviewContent::ShowPreview() {
  SetShown(m_pictureLayer, true);
  SetShown(m_loading, false);
}

bool CFullPreviewContent::KeepPicture(const std::wstring& path) {
  m_imagePath = path;
  const SIZE size = RootSize();
  m_pending = size.cx <= 0 && size.cy <= 0;
  return !m_pending;
}

void CFullPreviewContent::ShowFitted(const std::wstring& shown, SIZE fitted) {
  if (m_pictureParent != nullptr) m_pictureParent->SetFixedHeight(fitted.cy);
  if (m_picture == nullptr) return;
  m_picture->SetFixedWidth(fitted.cx);
  m_picture->SetBkImage(shown.c_str());
}

bool CFullPreviewContent::OnContentSize(void*) {
  const SIZE size = RootSize();
  if (m_pending && !m_imagePath.empty() && size.cx > 0 && size.cy > 0) {
    m_pending = false;
    FitPicture();
  }
  return true;
}

// The next twin's content replaced this one's: none of its controls remain.
bool CFullPreviewContent::OnRootDestroy(void*) {
  Manager().RemoveNotifier(this);
  OnRootDestroyed();
  m_root = nullptr;
  m_picture = m_pictureParent = m_loading = m_pictureLayer = nullptr;
  m_pending = false;
  return true;
}

bool CFullPreviewContent::OnEscape(void*) {
  OnCloseClick();
  return true;
}

void CFullPreviewContent::OnCloseClick() {
  if (m_root == nullptr) return;
  BeforeClose();
  if (m_picture != nullptr) {
    m_picture->SetBkImage(L"");
    const RECT area = m_picture->GetPos();
    ::RedrawWindow(m_window.GetHWND(), &area, nullptr, RDW_FRAME | RDW_ERASE | RDW_INTERNALPAINT | RDW_INVALIDATE | RDW_UPDATENOW);
  }
  m_window.HideWindow();
  AfterClose();
}

void CFullPreviewContent::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr || msg.pSender == nullptr) return;
  if (msg.sType == L"click" && IsNamed(msg.pSender, L"btn_close")) {
    OnCloseClick();
  } else if (msg.sType == L"click" && IsNamed(msg.pSender, L"pre_action")) {
    OnPrevious(nullptr);
  } else if (msg.sType == L"click" && IsNamed(msg.pSender, L"next_action")) {
    OnNext(nullptr);
  } else {
    OnNotify(msg);
  }
}
