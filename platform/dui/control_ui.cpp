#include "platform/dui/control_ui.h"

#include <string>

#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/rect_math.h"
#include "platform/dui/render_engine.h"

namespace DuiLib {

CControlUI::~CControlUI() {
  OnDestroy(this);
  if (m_pManager) m_pManager->ReapObjects(this);
}

void* CControlUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"Control" ? this : nullptr;
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  m_pManager = manager;
  m_pParent = parent;
  if (init && parent) Init();
}

void CControlUI::SetText(const wchar_t* text) {
  if (m_sText == text) return;
  m_sText = text;
  Invalidate();
}

void CControlUI::SetBkColor(DWORD color) {
  m_dwBkColor = color;
  Invalidate();
}

void CControlUI::SetBorderColor(DWORD color) {
  m_dwBorderColor = color;
  Invalidate();
}

void CControlUI::SetBorderSize(int size) {
  m_nBorderSize = size;
  Invalidate();
}

void CControlUI::SetBkImage(const wchar_t* description) {
  m_sBkImage = description;
  Invalidate();
}

void CControlUI::SetPos(RECT rc, bool needInvalidate) {
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  bool resized = rc.right - rc.left != GetWidth() || rc.bottom - rc.top != GetHeight();
  m_rcItem = rc;
  m_bUpdateNeeded = false;
  m_bLaidOut = true;
  m_ptContentAt = {rc.left, rc.top};
  if (resized) OnSize(this);
  if (needInvalidate) Invalidate();
}

void CControlUI::MoveTo(RECT rc) { SetPos(rc, false); }

void CControlUI::TakeRectOnly(RECT rc) {
  const bool resized = rc.right - rc.left != GetWidth() || rc.bottom - rc.top != GetHeight();
  if (!resized) {
    m_rcItem = rc;
    return;
  }
  CControlUI::SetPos(rc, false);
  m_bLaidOut = false;
}

void CControlUI::SetPadding(RECT padding) {
  m_rcPadding = padding;
  NeedParentUpdate();
}

void CControlUI::SetFixedWidth(int cx) {
  if (cx < 0) return;
  m_cxyFixed.cx = cx;
  NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int cy) {
  if (cy < 0) return;
  m_cxyFixed.cy = cy;
  NeedParentUpdate();
}

void CControlUI::SetMinWidth(int cx) {
  if (cx < 0) return;
  m_cxyMin.cx = cx;
  NeedParentUpdate();
}

void CControlUI::SetMaxWidth(int cx) {
  if (cx < 0) return;
  m_cxyMax.cx = cx;
  NeedParentUpdate();
}

void CControlUI::SetMinHeight(int cy) {
  if (cy < 0) return;
  m_cxyMin.cy = cy;
  NeedParentUpdate();
}

void CControlUI::SetMaxHeight(int cy) {
  if (cy < 0) return;
  m_cxyMax.cy = cy;
  NeedParentUpdate();
}

void CControlUI::SetFloat(bool isFloat) {
  m_bFloat = isFloat;
  NeedParentUpdate();
}

void CControlUI::SetFloatPos(RECT pos) {
  m_rcFloat = pos;
  m_bFloat = true;
  m_cxyFixed = {pos.right - pos.left, pos.bottom - pos.top};
  NeedParentUpdate();
}

SIZE CControlUI::EstimateSize(SIZE) { return m_cxyFixed; }

void CControlUI::SetVisible(bool visible) {
  if (m_bVisible == visible) return;
  bool wasShown = IsVisible();
  m_bVisible = visible;
  if (m_bFocused && !visible) m_bFocused = false;
  if (wasShown != IsVisible()) NeedParentUpdate();
}

void CControlUI::SetInternVisible(bool visible) {
  m_bInternVisible = visible;
  if (!visible && m_pManager && m_pManager->GetFocus() == this) m_pManager->SetFocus(nullptr);
}

void CControlUI::SetEnabled(bool enabled) {
  if (m_bEnabled == enabled) return;
  m_bEnabled = enabled;
  Invalidate();
}

void CControlUI::SetFocus() {
  if (m_pManager) m_pManager->SetFocus(this);
}

namespace {

// The attributes every control understands, each a setter of its own.
using Setter = void (*)(CControlUI&, std::wstring_view);

struct AttributeSetter {
  const wchar_t* name;
  Setter set;
};

template <class Apply>
void WithRect(std::wstring_view value, Apply apply) {
  if (auto rect = ParseRect(value)) apply(*rect);
}
template <class Apply>
void WithInt(std::wstring_view value, Apply apply) {
  if (auto n = ParseInt(value)) apply(static_cast<int>(*n));
}
template <class Apply>
void WithColor(std::wstring_view value, Apply apply) {
  if (auto c = ParseColor(value)) apply(*c);
}

const AttributeSetter kControlAttributes[] = {
    {L"name", [](CControlUI& c, std::wstring_view v) { c.SetName(std::wstring(v).c_str()); }},
    {L"text", [](CControlUI& c, std::wstring_view v) { c.SetText(std::wstring(v).c_str()); }},
    {L"tooltip", [](CControlUI& c, std::wstring_view v) { c.SetToolTip(std::wstring(v).c_str()); }},
    {L"userdata", [](CControlUI& c, std::wstring_view v) { c.SetUserData(std::wstring(v).c_str()); }},
    {L"bkimage", [](CControlUI& c, std::wstring_view v) { c.SetBkImage(std::wstring(v).c_str()); }},
    {L"pos", [](CControlUI& c, std::wstring_view v) { WithRect(v, [&c](RECT r) { c.SetFloatPos(r); }); }},
    {L"padding", [](CControlUI& c, std::wstring_view v) { WithRect(v, [&c](RECT r) { c.SetPadding(r); }); }},
    {L"width", [](CControlUI& c, std::wstring_view v) { WithInt(v, [&c](int n) { c.SetFixedWidth(n); }); }},
    {L"height", [](CControlUI& c, std::wstring_view v) { WithInt(v, [&c](int n) { c.SetFixedHeight(n); }); }},
    {L"minwidth", [](CControlUI& c, std::wstring_view v) { WithInt(v, [&c](int n) { c.SetMinWidth(n); }); }},
    {L"maxwidth", [](CControlUI& c, std::wstring_view v) { WithInt(v, [&c](int n) { c.SetMaxWidth(n); }); }},
    {L"minheight", [](CControlUI& c, std::wstring_view v) { WithInt(v, [&c](int n) { c.SetMinHeight(n); }); }},
    {L"maxheight", [](CControlUI& c, std::wstring_view v) { WithInt(v, [&c](int n) { c.SetMaxHeight(n); }); }},
    {L"bordersize", [](CControlUI& c, std::wstring_view v) { WithInt(v, [&c](int n) { c.SetBorderSize(n); }); }},
    {L"bkcolor", [](CControlUI& c, std::wstring_view v) { WithColor(v, [&c](DWORD x) { c.SetBkColor(x); }); }},
    {L"bordercolor",
     [](CControlUI& c, std::wstring_view v) { WithColor(v, [&c](DWORD x) { c.SetBorderColor(x); }); }},
    {L"float", [](CControlUI& c, std::wstring_view v) { c.SetFloat(ParseBool(v)); }},
    {L"visible", [](CControlUI& c, std::wstring_view v) { c.SetVisible(ParseBool(v)); }},
    {L"enabled", [](CControlUI& c, std::wstring_view v) { c.SetEnabled(ParseBool(v)); }},
    {L"mouse", [](CControlUI& c, std::wstring_view v) { c.SetMouseEnabled(ParseBool(v)); }},
    {L"keyboard", [](CControlUI& c, std::wstring_view v) { c.SetKeyboardEnabled(ParseBool(v)); }},
};

}  // namespace

void CControlUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  for (const AttributeSetter& attribute : kControlAttributes) {
    if (key == attribute.name) return attribute.set(*this, value);
  }
}

void CControlUI::ApplyAttributeList(const wchar_t* list) {
  std::wstring_view text = list;
  size_t i = 0;
  while (i < text.size()) {
    size_t eq = text.find(L'=', i);
    if (eq == std::wstring_view::npos) return;
    size_t open = text.find(L'"', eq);
    size_t close = open == std::wstring_view::npos ? open : text.find(L'"', open + 1);
    if (close == std::wstring_view::npos) return;
    std::wstring_view key = text.substr(i, eq - i);
    while (!key.empty() && key.front() == L' ') key.remove_prefix(1);
    while (!key.empty() && key.back() == L' ') key.remove_suffix(1);
    SetAttribute(std::wstring(key).c_str(), std::wstring(text.substr(open + 1, close - open - 1)).c_str());
    i = close + 1;
  }
}

CControlUI* CControlUI::FindControl(FINDCONTROLPROC proc, void* data, UINT flags) {
  if ((flags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
  if ((flags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
  if ((flags & UIFIND_HITTEST) && (!m_bMouseEnabled || !HitTest(*static_cast<POINT*>(data)))) return nullptr;
  return proc(this, data);
}

bool CControlUI::HitTest(POINT pt) const {
  return pt.x >= m_rcItem.left && pt.x < m_rcItem.right && pt.y >= m_rcItem.top && pt.y < m_rcItem.bottom;
}

void CControlUI::Invalidate() {
  if (m_pManager && IsVisible()) m_pManager->Invalidate(m_rcItem);
}

void CControlUI::NeedUpdate() {
  m_bUpdateNeeded = true;
  // Whatever holds this control is laid out afresh too: a layout moved as a whole would keep this one stale.
  for (CControlUI* holder = this; holder; holder = holder->m_pParent) holder->m_bLaidOut = false;
  if (m_pManager) m_pManager->NeedUpdate();
}

void CControlUI::NeedParentUpdate() {
  if (m_pParent) {
    m_pParent->NeedUpdate();
  } else {
    NeedUpdate();
  }
}

void CControlUI::Init() {
  DoInit();
  OnInit(this);
}

bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

void CControlUI::Event(TEventUI& event) {
  if (OnEvent(&event)) DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_SETFOCUS) {
    m_bFocused = true;
    Invalidate();
  } else if (event.Type == UIEVENT_KILLFOCUS) {
    m_bFocused = false;
    Invalidate();
  } else if (event.Type == UIEVENT_TIMER) {
    // A control that does not use its timer itself passes it to the window.
    if (m_pManager) m_pManager->SendNotify(this, L"timer", event.wParam, event.lParam);
  } else if (m_pParent) {
    m_pParent->DoEvent(event);
  }
}

void CControlUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  RECT overlap;
  if (!IntersectRect(&overlap, &rcPaint, &m_rcItem)) return;
  PaintBkColor(hDC);
  PaintBkImage(hDC);
  PaintStatusImage(hDC);
  PaintText(hDC);
  PaintBorder(hDC);
}

void CControlUI::PaintBkColor(HDC hDC) {
  if (m_dwBkColor >> 24) CRenderEngine::DrawColor(hDC, m_rcItem, m_dwBkColor);
}

void CControlUI::PaintBkImage(HDC hDC) {
  if (!m_sBkImage.IsEmpty()) DrawImage(hDC, m_sBkImage);
}

void CControlUI::PaintBorder(HDC hDC) {
  if (m_nBorderSize > 0 && (m_dwBorderColor >> 24)) {
    CRenderEngine::DrawBorder(hDC, m_rcItem, m_nBorderSize, m_dwBorderColor);
  }
}

bool CControlUI::DrawImage(HDC hDC, const wchar_t* description) {
  return m_pManager && CRenderEngine::DrawImageString(hDC, m_pManager, m_rcItem, description);
}

}  // namespace DuiLib
