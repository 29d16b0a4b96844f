#include "resource/listbar/bar/source_buttons.h"

#include "account/client/zv_cloud_user.h"
#include "account/school/select_school_msg_box_ui.h"
#include "cloud/current/current_chapter.h"
#include "platform/dui/dui_string.h"
#include "platform/dui/list_ui.h"
#include "resource/listbar/bar/list_kobbin_item.h"

void CListBarSourceButton::OnItemClick(DuiLib::TNotifyUI& msg) {
  Expand(!IsExpanded());
  FireClick(msg);
}

void CListBarSourceButton::ShowSectionControl(DuiLib::CControlUI* control, bool expand) {
  if (control == nullptr) return;
  if (auto* list = dynamic_cast<DuiLib::CListUI*>(control)) list->SelectItem(-1, false);
  control->SetVisible(expand);
}

void CListBarSourceButton::HideSectionControl(DuiLib::CControlUI* control) {
  if (control != nullptr) control->SetVisible(false);
}

void CListBarSourceButton::ShowPanelOrRest(const wchar_t* panel, bool panelOnly, bool expand) {
  for (DuiLib::CControlUI* control : SectionControls()) {
    const bool isPanel = DuiLib::EqualNoCase(control->GetName().Str(), panel);
    if (isPanel == panelOnly) {
      ShowSectionControl(control, expand);
    } else {
      HideSectionControl(control);
    }
  }
}

void CListBarCloudExpandButton::Expand(bool expand) {
  if (GetCurrentChapterGuid().empty()) {
    // Nothing lists before a chapter is chosen: the chapter panel alone, the lists as they are.
    for (DuiLib::CControlUI* control : SectionControls()) {
      if (!DuiLib::EqualNoCase(control->GetName().Str(), L"zvclondselectchapter")) continue;
      ShowSectionControl(control, expand);
      break;
    }
  } else {
    ShowPanelOrRest(L"zvclondselectchapter", false, expand);
  }
  Finish(expand);
}

void CListBarKobbinExpandButton::Expand(bool expand) {
  ShowPanelOrRest(L"zvkobbinlogin", CListKobbinItem::UserId() == 0, expand);
  Finish(expand);
}

void CListBarLocalExpandButton::Expand(bool expand) {
  for (DuiLib::CControlUI* control : SectionControls()) ShowSectionControl(control, expand);
  Finish(expand);
}

namespace {

// A guest of the first school's library may not open its rows: the school box tells the teacher why.
constexpr int32_t kGuestRole = 2;
constexpr int kGuestBoxMode = 2;

bool FirstSchoolTakesGuests(const CZVCloudUser& user) {
  if (user.schools.empty()) return false;
  const std::optional<CLibraryAuthorization> rights = user.libraryAuthorizations.Find(user.schools.begin()->first);
  return rights && rights->role == kGuestRole;
}

}  // namespace

void CListBarSchoolExpandButton::Expand(bool expand) {
  const CZVCloudUser* user = GetCloudUserService();
  if (CListKobbinItem::UserId() == 0 || user == nullptr) {
    ShowPanelOrRest(L"zvschoollogin", true, expand);
  } else if (user->schools.empty()) {
    ShowPanelOrRest(L"zvSchoolChose", true, expand);
  } else if (expand && FirstSchoolTakesGuests(*user)) {
    ShowSelectSchoolMsgBox(nullptr, L"", kGuestBoxMode);
    for (DuiLib::CControlUI* control : SectionControls()) ShowSectionControl(control, false);
    expand = false;
  } else {
    for (DuiLib::CControlUI* control : SectionControls()) {
      const std::wstring name = control->GetName().Str();
      if (DuiLib::EqualNoCase(name, L"zvschoollogin") || DuiLib::EqualNoCase(name, L"zvSchoolChose")) {
        HideSectionControl(control);
      } else {
        ShowSectionControl(control, expand);
      }
    }
  }
  Finish(expand);
}

void CListBarToolButton::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (std::wstring_view(name) == L"selectedshadow") m_selectedShadow = value;
  CListBarExpandButton::SetAttribute(name, value);
}

void CListBarToolButton::SetSelected(bool selected) {
  m_selected = selected;
  Invalidate();
}

void CListBarToolButton::PaintStatusImage(HDC hDC) {
  CListBarExpandButton::PaintStatusImage(hDC);
  if (!NormalIcon().IsEmpty()) {
    const int left = LogoPadding().left;
    const int top = LogoPadding().top;
    const std::wstring icon = NormalIcon().Str() + L" dest='" + std::to_wstring(left) + L"," + std::to_wstring(top) +
                              L"," + std::to_wstring(left + LogoWidth()) + L"," + std::to_wstring(top + LogoHeight()) +
                              L"'";
    DrawImage(hDC, icon.c_str());
  }
  if (m_selected && !m_selectedShadow.IsEmpty()) DrawImage(hDC, m_selectedShadow.Str().c_str());
}

void CListBarUploadButton::OnItemClick(DuiLib::TNotifyUI& msg) {
  FireClick(msg);
  SetSelected(true);
}
