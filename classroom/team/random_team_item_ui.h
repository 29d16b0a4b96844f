// The two tiles of the random team picker: a member's tile in the drawing dialog
// (picture in a blue or yellow frame sized to the tile, name below, captain
// badge) and a member's entry in the compact panel (small picture and name).
// Both are the roots of their skins; the picker's builder callback makes them.
#pragma once

#include <string>

#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/vertical_layout_ui.h"

class CRandomTeamItemUI : public DuiLib::CVerticalLayoutUI {
 public:
  static constexpr const wchar_t* kSkinTag = L"RandomTeamItemUI";

  void Init() override;
  // A square picture of width w, the captain badge sized for it, the tile w wide.
  void SetFixedWidth(int width);
  void SetBlueStyle();
  void SetYellowStyle();
  void SetName(const std::wstring& name);
  void SetPicture(const std::wstring& path);
  // The captain's badge, blue or yellow, for the tile's size.
  void ShowCaptainBadge(bool yellow);
  // Shortens the name to the tile's width where the interface language asks for it.
  void ElideName();

  int BadgeSize() const { return m_badgeSize; }
  DuiLib::CControlUI* BlueFrame() const { return m_blueFrame; }
  DuiLib::CControlUI* YellowFrame() const { return m_yellowFrame; }
  DuiLib::CControlUI* CaptainIcon() const { return m_captainIcon; }
  DuiLib::CContainerUI* CaptainBox() const { return m_captainBox; }
  DuiLib::CLabelUI* NameLabel() const { return m_name; }

 private:
  DuiLib::CControlUI* m_blueFrame = nullptr;
  DuiLib::CControlUI* m_yellowFrame = nullptr;
  DuiLib::CControlUI* m_picture = nullptr;
  DuiLib::CControlUI* m_captainIcon = nullptr;
  DuiLib::CVerticalLayoutUI* m_nameBox = nullptr;
  DuiLib::CVerticalLayoutUI* m_captainBox = nullptr;
  DuiLib::CHorizontalLayoutUI* m_captainRow = nullptr;
  DuiLib::CLabelUI* m_name = nullptr;
  DuiLib::CContainerUI* m_pictureBox = nullptr;
  int m_badgeSize = 0;
  int m_tileWidth = 0;
};

class CRandomTeamRightBarItemUI : public DuiLib::CVerticalLayoutUI {
 public:
  static constexpr const wchar_t* kSkinTag = L"RandomTeamRightRarItem";
  static constexpr int kNameWidth = 108;

  void Init() override;
  void SetName(const std::wstring& name);
  DuiLib::CControlUI* Picture() const { return m_picture; }
  DuiLib::CLabelUI* NameLabel() const { return m_name; }

 private:
  DuiLib::CLabelUI* m_name = nullptr;
  DuiLib::CControlUI* m_picture = nullptr;
};

// The frame image of a tile of that width, blue or yellow, and the badge image
// of that badge size, as given to SetBkImage.
std::wstring TeamTileFrameImage(int width, bool yellow);
std::wstring TeamCaptainBadgeImage(int badgeSize, bool yellow);
int TeamCaptainBadgeSize(int width);

// A name too wide for width, shortened to its first two characters, "..." and as
// many of its last characters as fit; empty when the text may stay as it is (it
// fits, there is nothing to measure with, or the interface is not in simplified
// Chinese, where the label's own end ellipsis serves).
std::wstring ElideTeamName(int width, const std::wstring& text, int font);
