// CItemExplorerUI: the narrow window beside the group explorer that shows the
// parts of one resource: the pages of a courseware (mode 0), the chapters of
// an e-book (mode 2), or an old-family card's pages (any other mode: 3 for a
// cloud courseware's, which come after the card itself; 1 for a local
// presentation's slides, likewise). Handlers fill it when a card asks for its
// parts. Its column in the side panel is 226 wide, so the window takes that
// width.
// One per process, made on first use; UI thread only.
#pragma once

#include "resource/explorer/resource_explorer_ui.h"

namespace DuiLib {
class CDialogBuilder;
}
class CResourceItemExUI;

inline constexpr int kCoursePagesMode = 0;
inline constexpr int kEBookChaptersMode = 2;
inline constexpr int kPartCardHeight = 170;

class CItemExplorerUI : public CResourceExplorerUI {
 public:
  static CItemExplorerUI* GetInstance();
  ~CItemExplorerUI() override;

  void ShowWindow(bool show, bool takeFocus) override;
  // `parent` is the card whose parts these are (a CResourceItemExUI in modes
  // 0 and 2), or null.
  void FillCards(int mode, CByteStream* list, void* parent, int unused) override;
  void ClearCards();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CItemExplorerUI"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\Explorer\\ItemExplorer.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;

 private:
  CItemExplorerUI();
  void FillNewStyleParts(int mode, CByteStream& list, CResourceItemExUI* parent);
  void FillOldFamilyParts(int mode, CByteStream* list, void* parent);
  void ShowBesideGroupExplorer();

  int m_oldFamilyMode = 0;
  void* m_parentCard = nullptr;
  DuiLib::CDialogBuilder* m_cardBuilder = nullptr;
};
