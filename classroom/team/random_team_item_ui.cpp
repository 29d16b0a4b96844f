/*
 * Dresses the picker's two kinds of tile: looks up their child controls by skin name and picks
 * frame, badge and name text to suit the tile's width. The setters skip whatever Init did not
 * find. SetFixedWidth has to run before a frame, a badge or a shortened name is set, because those
 * read the width and badge size it stores. ElideTeamName measures with the picker window's paint
 * DC, so names are shortened only while that window exists.
 */
#include "classroom/team/random_team_item_ui.h"

#include "app/settings/app_settings.h"
#include "classroom/team/random_team_ui.h"
#include "platform/dui/render_engine.h"

namespace {

// GetInterface returns an untyped pointer, so kind has to name the class T or the cast would be
// wrong. A missing control, or one of another kind, gives null.
template <typename T>
T* Find(DuiLib::CContainerUI& root, const wchar_t* name, const wchar_t* kind) {
  DuiLib::CControlUI* control = root.FindSubControl(name);
  return control != nullptr ? static_cast<T*>(control->GetInterface(kind)) : nullptr;
}

// The sizes run from large to small and the first that fits wins: width 100 gives 82, and anything
// under 72 gives 64.
int FrameSizeFor(int width) {
  for (int size : {260, 213, 126, 82, 72}) {
    if (width >= size) return size;
  }
  return 64;
}

int TextWidth(HDC dc, DuiLib::CPaintManagerUI* manager, const std::wstring& text, int font) {
  return DuiLib::CRenderEngine::GetTextSize(dc, manager, text.c_str(), font, DuiLib::DT_CALCRECT).cx;
}

}  // namespace

std::wstring TeamTileFrameImage(int width, bool yellow) {
  return L"file='ScreenTool\\RandomTeam\\pic_" + std::wstring(yellow ? L"yello_" : L"blue_") +
         std::to_wstring(FrameSizeFor(width)) + L".png' ";
}

// A badgeSize other than 78 or 35, including the 0 of a tile not yet sized, takes the 20 image.
std::wstring TeamCaptainBadgeImage(int badgeSize, bool yellow) {
  const wchar_t* size = badgeSize == 78 ? L"Bigcaptain" : badgeSize == 35 ? L"Smallcaptain" : L"20captain";
  return L"file='ScreenTool\\RandomTeam\\pic_" + std::wstring(size) + (yellow ? L"_yello" : L"_blue") + L".png' ";
}

// Widths from 213 up give 78, 82 to 212 give 35, and 81 or less give 20.
int TeamCaptainBadgeSize(int width) {
  if (width >= 213) return 78;
  if (width > 81) return 35;
  return 20;
}

void CRandomTeamItemUI::Init() {
  CVerticalLayoutUI::Init();
  m_blueFrame = FindSubControl(L"blue_bk");
  m_yellowFrame = FindSubControl(L"yello_bk");
  m_picture = FindSubControl(L"stu_pic");
  m_captainIcon = FindSubControl(L"captain_icon");
  m_nameBox = Find<DuiLib::CVerticalLayoutUI>(*this, L"buttomName_lay", L"VerticalLayout");
  m_captainBox = Find<DuiLib::CVerticalLayoutUI>(*this, L"captain_lay", L"VerticalLayout");
  m_captainRow = Find<DuiLib::CHorizontalLayoutUI>(*this, L"captain_height", L"HorizontalLayout");
  m_name = Find<DuiLib::CLabelUI>(*this, L"lab_ButtomName", L"Label");
  m_pictureBox = Find<DuiLib::CContainerUI>(*this, L"Item_pic", L"Container");
}

void CRandomTeamItemUI::SetFixedWidth(int width) {
  m_tileWidth = width;
  if (m_pictureBox != nullptr) {
    m_pictureBox->SetFixedHeight(width);
    m_pictureBox->SetFixedWidth(width);
  }
  if (m_captainBox != nullptr) m_captainBox->SetFixedWidth(width);
  m_badgeSize = TeamCaptainBadgeSize(width);
  if (m_captainRow != nullptr) m_captainRow->SetFixedHeight(m_badgeSize);
  if (m_captainIcon != nullptr) {
    m_captainIcon->SetFixedWidth(m_badgeSize);
    m_captainIcon->SetFixedHeight(m_badgeSize);
  }
  CVerticalLayoutUI::SetFixedWidth(width);
}

void CRandomTeamItemUI::SetBlueStyle() {
  if (m_blueFrame != nullptr) {
    m_blueFrame->SetBkImage(TeamTileFrameImage(GetFixedWidth(), false).c_str());
    m_blueFrame->SetVisible(true);
  }
  if (m_yellowFrame != nullptr) m_yellowFrame->SetVisible(false);
}

void CRandomTeamItemUI::SetYellowStyle() {
  if (m_yellowFrame != nullptr) {
    m_yellowFrame->SetBkImage(TeamTileFrameImage(GetFixedWidth(), true).c_str());
    m_yellowFrame->SetVisible(true);
  }
  if (m_blueFrame != nullptr) m_blueFrame->SetVisible(false);
}

void CRandomTeamItemUI::SetName(const std::wstring& name) {
  if (m_nameBox == nullptr || m_name == nullptr) return;
  m_nameBox->SetVisible(true);
  m_name->SetText(name.c_str());
  m_name->SetAttribute(L"endellipsis", L"true");
  // The tooltip keeps the full name, since ElideName may later shorten the label's text.
  m_name->SetToolTip(name.c_str());
}

void CRandomTeamItemUI::SetPicture(const std::wstring& path) {
  if (m_picture == nullptr) return;
  m_picture->SetBkImage(path.c_str());
  m_picture->SetVisible(true);
}

void CRandomTeamItemUI::ShowCaptainBadge(bool yellow) {
  if (m_captainBox == nullptr) return;
  m_captainBox->SetVisible(true);
  if (m_captainIcon != nullptr) m_captainIcon->SetBkImage(TeamCaptainBadgeImage(m_badgeSize, yellow).c_str());
}

// Works on the text the label shows now, so it has to follow SetName; an empty result leaves that
// text alone.
void CRandomTeamItemUI::ElideName() {
  if (m_name == nullptr) return;
  const std::wstring shortened = ElideTeamName(m_tileWidth, m_name->GetText().Str(), m_name->GetFont());
  if (!shortened.empty()) m_name->SetText(shortened.c_str());
}

void CRandomTeamRightBarItemUI::Init() {
  CVerticalLayoutUI::Init();
  m_picture = FindSubControl(L"rightBar_pic");
  m_name = Find<DuiLib::CLabelUI>(*this, L"rightBar_name", L"Label");
}

void CRandomTeamRightBarItemUI::SetName(const std::wstring& name) {
  // Set on the entry itself before the label is checked, so the full name can be read even where
  // the label is missing.
  SetToolTip(name.c_str());
  if (m_name == nullptr) return;
  const std::wstring shortened = ElideTeamName(kNameWidth, name, m_name->GetFont());
  if (!shortened.empty()) {
    m_name->SetText(shortened.c_str());
    return;
  }
  m_name->SetText(name.c_str());
  m_name->SetAttribute(L"endellipsis", L"true");
}

std::wstring ElideTeamName(int width, const std::wstring& text, int font) {
  CRandomTeamUI* picker = CRandomTeamUI::Existing();
  if (picker == nullptr || picker->GetHWND() == nullptr) return {};
  DuiLib::CPaintManagerUI& manager = picker->GetPaintManager();
  HDC dc = manager.GetPaintDC();
  if (dc == nullptr) return {};
  if (width <= 0 || TextWidth(dc, &manager, text, font) <= width) return {};
  if (GetAppSettings()->language != 0) return {};
  const std::wstring head = text.substr(0, 2) + L"...";
  const int remaining = width - TextWidth(dc, &manager, head, font);
  if (remaining <= 0) return {};
  // The tail grows by one character until it no longer fits, and the last length that did is kept.
  // With width 100, 20 per character and 12 for the dots, ABCDEF takes 120; the head takes 52 and
  // leaves 48, so three characters (60) are too many and the result is AB...EF. The loop's limit
  // keeps the tail from overlapping the head.
  for (size_t tail = 1; tail + 2 <= text.size(); ++tail) {
    if (TextWidth(dc, &manager, text.substr(text.size() - tail), font) > remaining) {
      return head + text.substr(text.size() - tail + 1);
    }
  }
  return {};
}
