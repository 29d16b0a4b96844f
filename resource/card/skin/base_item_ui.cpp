#include "resource/card/skin/base_item_ui.h"

#include "platform/dui/dialog_builder.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr int kImageToCardExtra = 20;
constexpr const wchar_t* kSelectedInset = L"2,0,2,2";
constexpr const wchar_t* kPlainInset = L"0,0,0,0";

template <typename Control>
Control* Find(DuiLib::CControlUI* card, const wchar_t* name) {
  DuiLib::CPaintManagerUI* manager = card->GetManager();
  return manager != nullptr ? dynamic_cast<Control*>(manager->FindSubControlByName(card, name)) : nullptr;
}

bool IsNamed(const DuiLib::CControlUI* control, const wchar_t* name) {
  if (control == nullptr) return false;
  const std::wstring own = control->GetName().GetData();
  const std::wstring other = name;
  return own.size() == other.size() &&
         std::equal(own.begin(), own.end(), other.begin(), [](wchar_t a, wchar_t b) { return towlower(a) == towlower(b); });
}

}  // namespace

void CBaseItemUI::DoInit() {
  DuiLib::CVerticalLayoutUI::DoInit();
  m_content = Find<DuiLib::CContainerUI>(this, L"content");
  m_nameLabel = Find<DuiLib::CLabelUI>(this, L"name");
  m_imageLabel = Find<DuiLib::CLabelUI>(this, L"image");
  m_item = Find<DuiLib::COptionUI>(this, L"item");
  m_itemLabel = Find<DuiLib::CLabelUI>(this, L"itemlabel");
  SetCardName(m_name);
  if (m_item != nullptr) m_item->SetGroup(m_group.c_str());
  SetImage(m_image);
  SetItemLabel(m_itemLabelText, m_itemLabelVisible);
}

void CBaseItemUI::SetImageHeight(int height) {
  if (m_content == nullptr) return;
  m_content->SetFixedHeight(height);
  SetFixedHeight(height + kImageToCardExtra);
}

void CBaseItemUI::SetImage(const std::wstring& path) {
  if (path.empty()) return;
  m_image = path;
  if (m_imageLabel != nullptr) m_imageLabel->SetBkImage(path.c_str());
}

void CBaseItemUI::SetCardName(const std::wstring& name) {
  m_name = name;
  if (m_nameLabel == nullptr) return;
  m_nameLabel->SetText(name.c_str());
  m_nameLabel->SetToolTip(name.c_str());
  if (m_item != nullptr) m_item->SetToolTip(name.c_str());
  Invalidate();
}

void CBaseItemUI::SetGroup(const std::wstring& group) {
  m_group = group;
  if (m_item != nullptr) m_item->SetGroup(group.c_str());
}

void CBaseItemUI::SetItemLabel(const std::wstring& text, bool visible) {
  m_itemLabelText = text;
  m_itemLabelVisible = visible;
  if (m_itemLabel == nullptr) return;
  m_itemLabel->SetVisible(visible);
  m_itemLabel->SetText(text.c_str());
  Invalidate();
}

CResourceItemUI::~CResourceItemUI() {
  // The list must not keep the toolbar that goes with this card.
  if (m_toolbarRoot != nullptr && GetParent() != nullptr &&
      GetParent()->GetTag() == reinterpret_cast<UINT_PTR>(m_toolbar)) {
    GetParent()->SetTag(0);
  }
}

void CResourceItemUI::DoInit() {
  CBaseItemUI::DoInit();
  static DuiLib::CDialogBuilder builder;  // one parsed toolbar for every card of the family
  DuiLib::CPaintManagerUI* manager = GetManager();
  // The content owns the toolbar: a card without one builds none rather than a toolbar nobody frees.
  if (m_content != nullptr) {
    m_toolbarRoot = builder.IsLoaded() ? builder.Create(nullptr, manager)
                                       : builder.Create(L"RightBar\\Item\\ResourceToolbarSytle.xml", nullptr, nullptr,
                                                        manager);
    if (m_toolbarRoot != nullptr) m_content->Add(m_toolbarRoot);
  }
  m_toolbar = Find<DuiLib::CContainerUI>(this, L"toolbar");
  m_empty = Find<DuiLib::CContainerUI>(this, L"empty");
  if (m_empty != nullptr) {
    m_empty->OnEvent += DuiLib::CDelegate(this, [this](void* event) {
      ForwardEvent(*static_cast<DuiLib::TEventUI*>(event));
      return true;
    });
    if (m_hasIcon) {
      auto* icon = new DuiLib::CControlUI;
      icon->SetName(L"icon");
      icon->SetFixedWidth(44);
      icon->SetFixedHeight(20);
      icon->OnEvent += DuiLib::CDelegate(this, [this](void* event) {
        ForwardEvent(*static_cast<DuiLib::TEventUI*>(event));
        return true;
      });
      m_empty->Add(icon);
    }
  }
  m_first = Find<DuiLib::CControlUI>(this, L"btn1");
  m_second = Find<DuiLib::CControlUI>(this, L"btn2");
  int index = 0;
  for (DuiLib::CControlUI* button : {m_first, m_second}) {
    if (button != nullptr) {
      button->SetText(GetButtonText(index).value_or(std::wstring()).c_str());
      button->OnNotify += DuiLib::MakeDelegate(this, &CResourceItemUI::OnControlNotify);
      button->OnEvent += DuiLib::MakeDelegate(this, &CResourceItemUI::OnControlEvent);
    }
    ++index;
  }
  if (m_first != nullptr && m_hideFirstButton) m_first->SetVisible(false);
  if (m_item != nullptr) {
    m_item->OnNotify += DuiLib::MakeDelegate(this, &CResourceItemUI::OnControlNotify);
    m_item->OnEvent += DuiLib::MakeDelegate(this, &CResourceItemUI::OnControlEvent);
  }
  if (m_toolbar != nullptr && m_toolbarShown) m_toolbar->SetVisible(true);
}

bool CResourceItemUI::OnControlNotify(void* notify) {
  OnNotify(*static_cast<DuiLib::TNotifyUI*>(notify));
  return true;
}

bool CResourceItemUI::OnControlEvent(void* event) {
  if (m_dragEnabled) OnDragEvent(*static_cast<DuiLib::TEventUI*>(event));
  return true;
}

void CResourceItemUI::SetData(CByteStream& stream) {
  SetCardName(stream.ReadWString());
  SetPath(stream.ReadWString());
  SetGroup(L"123");
}

std::optional<std::wstring> CResourceItemUI::GetButtonText(int index) const {
  if (index == 0) return DuiLib::CLanguage::GetText(124001).GetData();
  if (index == 1) return DuiLib::CLanguage::GetText(124012).GetData();
  return std::nullopt;
}

void CResourceItemUI::ForwardEvent(DuiLib::TEventUI event) {
  if (m_item != nullptr) m_item->Event(event);
}

void CResourceItemUI::OnNotify(DuiLib::TNotifyUI& notify) {
  if (notify.sType != L"click") return;
  if (IsNamed(notify.pSender, L"item") && GetParent() != nullptr) {
    auto* previous = reinterpret_cast<DuiLib::CControlUI*>(GetParent()->GetTag());
    if (previous != nullptr && previous != m_toolbar) previous->SetAttribute(L"inset", kPlainInset);
    if (m_toolbar != nullptr) m_toolbar->SetAttribute(L"inset", kSelectedInset);
    GetParent()->SetTag(reinterpret_cast<UINT_PTR>(m_toolbar));
  }
  if (IsNamed(notify.pSender, L"btn1")) {
    OnToolbarButton(0, notify);
  } else if (IsNamed(notify.pSender, L"btn2")) {
    OnToolbarButton(1, notify);
  } else if (IsNamed(notify.pSender, L"item") && notify.wParam == 0) {
    OnItemClick(notify);
  }
}

POINT CResourceItemUI::TakeDropPoint() {
  const POINT drop = m_dropPoint.x != -1 && m_dropPoint.y != -1 ? m_dropPoint : POINT{-1, -1};
  m_dropPoint = {-1, -1};
  return drop;
}

void CResourceItemUI::OnDragEvent(DuiLib::TEventUI& event) {
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
      m_drag.OnButtonDown(event);
      break;
    case DuiLib::UIEVENT_MOUSEMOVE:
      m_drag.OnMouseMove(event, *this, m_nameLabel != nullptr ? m_nameLabel->GetHeight() : 0,
                         m_imageLabel != nullptr ? m_imageLabel->GetBkImage().GetData() : std::wstring());
      break;
    case DuiLib::UIEVENT_BUTTONUP: {
      const std::optional<POINT> drop = m_drag.OnButtonUp(event);
      m_dropPoint = drop.value_or(POINT{-1, -1});
      if (drop) OnDrop();
      break;
    }
    default:
      break;
  }
}
