#include "platform/dui/combo_ui.h"

#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/combo_drop_wnd.h"
#include "platform/dui/list_row_state.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/rect_math.h"
#include "platform/dui/render_engine.h"
#include "platform/gfx/image.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace DuiLib {
namespace {

// The arrow's distance from the box's right edge.
constexpr LONG kArrowMargin = 4;

}  // namespace

CComboUI::CComboUI() { m_ListInfo.dwHotBkColor = 0xFFE9F5FF; }

CComboUI::~CComboUI() {
  if (m_drop) {
    m_drop->Orphan();
    CComboDropWnd* drop = m_drop;
    m_drop = nullptr;
    // The rows go with this combo, so the drop-down must not outlive it.
    if (IsWindow(drop->GetHWND())) DestroyWindow(drop->GetHWND());
  }
}

void* CComboUI::GetInterface(const wchar_t* name) {
  std::wstring_view key = name;
  if (key == L"Combo") return this;
  if (key == L"IListOwner") return static_cast<IListOwnerUI*>(this);
  return CContainerUI::GetInterface(name);
}

bool CComboUI::AddAt(CControlUI* control, int index) {
  if (!RowOf(control) || m_drop || !CContainerUI::AddAt(control, index)) return false;
  RowOf(control)->SetOwner(this);
  m_iCurSel = SelectionAfterInsert(m_iCurSel, index);
  RenumberRows(m_items);
  return true;
}

bool CComboUI::RemoveAt(int index) {
  if (m_drop || !CContainerUI::RemoveAt(index)) return false;
  m_iCurSel = SelectionAfterRemove(m_iCurSel, index);
  RenumberRows(m_items);
  Invalidate();
  return true;
}

void CComboUI::RemoveAll() {
  CloseDrop();
  m_iCurSel = -1;
  CContainerUI::RemoveAll();
}

bool CComboUI::SelectItem(int index, bool) {
  CloseDrop();
  if (index == m_iCurSel) return true;
  if (index < -1 || index >= GetCount() || (index >= 0 && !GetItemAt(index)->IsEnabled())) return false;
  int old = m_iCurSel;
  if (IListItemUI* previous = RowOf(GetItemAt(old))) previous->Select(false);
  m_iCurSel = index;
  if (IListItemUI* next = RowOf(GetItemAt(index))) next->Select(true);
  Invalidate();
  if (m_pManager) m_pManager->SendNotify(this, L"itemselect", static_cast<WPARAM>(index), static_cast<LPARAM>(old));
  return true;
}

CDuiString CComboUI::GetText() const {
  CControlUI* selected = GetItemAt(m_iCurSel);
  return selected ? selected->GetText() : CControlUI::GetText();
}

void CComboUI::SetStateImage(CDuiString& slot, const wchar_t* image) {
  slot = image ? image : L"";
  Invalidate();
}

const CDuiString& CComboUI::CurrentStateImage() const {
  if (m_drop && !m_sPushedImage.IsEmpty()) return m_sPushedImage;
  if (m_hot && !m_sHotImage.IsEmpty()) return m_sHotImage;
  return m_sNormalImage;
}

void CComboUI::PaintStatusImage(HDC hDC) {
  const CDuiString& image = CurrentStateImage();
  if (!image.IsEmpty()) DrawImage(hDC, image);
}

bool CComboUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_drop) {
    CloseDrop();
    return true;
  }
  if (m_pManager) m_pManager->SendNotify(this, L"dropdown");
  auto* drop = new CComboDropWnd(this);
  if (!drop->Open()) {
    delete drop;
    return false;
  }
  m_drop = drop;
  return true;
}

HWND CComboUI::GetDropWindow() const { return m_drop ? m_drop->GetHWND() : nullptr; }

// Posted, not done at once: a row of the drop-down asks for this from inside
// the drop-down's own message handling, which must not lose its window.
void CComboUI::CloseDrop() {
  CComboDropWnd* drop = m_drop;
  m_drop = nullptr;
  if (drop && IsWindow(drop->GetHWND())) ::PostMessage(drop->GetHWND(), WM_CLOSE, 0, 0);
}

void CComboUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_BUTTONDOWN && IsEnabled()) {
    Activate();
    return;
  }
  if (event.Type == UIEVENT_MOUSEENTER || event.Type == UIEVENT_MOUSELEAVE) {
    m_hot = event.Type == UIEVENT_MOUSEENTER;
    Invalidate();
  }
  if (event.Type == UIEVENT_SCROLLWHEEL && IsEnabled() && !m_drop) {
    int next = m_iCurSel + (event.wParam == 0 ? -1 : 1);
    if (next >= 0 && next < GetCount()) SelectItem(next);
    return;
  }
  CControlUI::DoEvent(event);
}

void CComboUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"dropboxsize") {
    if (auto size = ParseSize(value)) m_nDropHeight = size->cy;
  } else if (key == L"textpadding") {
    if (auto r = ParseRect(value)) m_rcTextPadding = *r;
  } else if (key == L"itemtextcolor") {
    if (auto c = ParseColor(value)) m_ListInfo.dwTextColor = *c;
  } else if (key == L"itemselectedbkcolor") {
    if (auto c = ParseColor(value)) m_ListInfo.dwSelectedBkColor = *c;
  } else if (key == L"itemhotbkcolor") {
    if (auto c = ParseColor(value)) m_ListInfo.dwHotBkColor = *c;
  } else if (key == L"arrowimage") {
    SetArrowImage(value);
  } else if (key == L"dropbox") {
    SetDropBoxAttributeList(value);
  } else if (key == L"textcolor") {
    if (auto c = ParseColor(value)) SetTextColor(*c);
  } else if (key == L"normalimage") {
    SetNormalImage(value);
  } else if (key == L"hotimage") {
    SetHotImage(value);
  } else if (key == L"pushedimage") {
    SetPushedImage(value);
  } else if (key == L"itemtextpadding") {
    if (auto r = ParseRect(value)) m_ListInfo.rcTextPadding = *r;
  } else if (key == L"itemhottextcolor") {
    if (auto c = ParseColor(value)) m_ListInfo.dwHotTextColor = *c;
  } else if (key == L"itemhotimage") {
    m_ListInfo.sHotImage = value;
  } else if (key == L"vscrollbar") {
    // The rows scroll in the drop-down, not in the box.
    m_bDropScrollBar = ParseBool(value);
  } else if (key == L"vscrollbarstyle") {
    m_sScrollBarStyle = value;
  } else if (key == L"selectedid") {
    if (auto n = ParseInt(value)) m_iInitSel = static_cast<int>(*n);
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

void CComboUI::DoInit() {
  if (m_iInitSel >= 0 && m_iCurSel < 0 && m_iInitSel < GetCount()) {
    m_iCurSel = m_iInitSel;
    RowOf(GetItemAt(m_iCurSel))->Select(true);
  }
}

// The rows live in the drop-down, not in the box.
void CComboUI::SetPos(RECT rc, bool needInvalidate) { CControlUI::SetPos(rc, needInvalidate); }

void CComboUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  CControlUI::DoPaint(hDC, rcPaint);
  PaintArrow(hDC);
  CDuiString text = GetText();
  if (text.IsEmpty() || !m_pManager) return;
  RECT rc = Deflate(m_rcItem, m_rcTextPadding);
  DWORD color = m_dwTextColor        ? m_dwTextColor
                : m_ListInfo.dwTextColor ? m_ListInfo.dwTextColor
                                         : m_pManager->GetDefaultFontColor();
  CRenderEngine::DrawText(hDC, m_pManager, rc, text, color, m_iFont >= 0 ? m_iFont : m_ListInfo.nFont,
                          DT_VCENTER | DT_SINGLELINE);
}

void CComboUI::PaintArrow(HDC hDC) {
  if (m_sArrowImage.IsEmpty() || !m_pManager) return;
  Gdiplus::Image* image = m_pManager->GetImage(m_sArrowImage);
  if (image == nullptr) return;
  const LONG width = static_cast<LONG>(image->GetWidth());
  const LONG height = static_cast<LONG>(image->GetHeight());
  const LONG top = m_rcItem.top + (m_rcItem.bottom - m_rcItem.top - height) / 2;
  const RECT box{m_rcItem.right - width - kArrowMargin, top, m_rcItem.right - kArrowMargin, top + height};
  CRenderEngine::DrawImageString(hDC, m_pManager, box, m_sArrowImage);
}

void CComboUI::SetFont(int font) {
  m_iFont = font;
  Invalidate();
}

void CComboUI::SetTextColor(DWORD color) {
  m_dwTextColor = color;
  Invalidate();
}

void CComboUI::SetTextPadding(RECT padding) {
  m_rcTextPadding = padding;
  Invalidate();
}

CControlUI* CComboUI::FindControl(FINDCONTROLPROC proc, void* data, UINT flags) {
  if (flags & UIFIND_HITTEST) return CControlUI::FindControl(proc, data, flags);
  return CContainerUI::FindControl(proc, data, flags);
}

}  // namespace DuiLib
