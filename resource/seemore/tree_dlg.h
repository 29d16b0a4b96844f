// CTreeDlg: the small borderless popup under a see-more window's "section"
// label that shows the chosen chapter's sections as a tree. A click on a
// section hands it to the owner and closes the popup; losing the focus closes
// it unchanged and gives the owner back the focus. The popup copies the
// sections it shows (guid and title), so a chapter tree replaced while it is
// open never leaves it pointing at freed nodes. UI thread only; the owning
// window keeps the object for its own life and opens its window on each click.
#pragma once

#include <vector>

#include "platform/dui/window_impl_base.h"
#include "resource/seemore/see_more_choices.h"

struct CChapterNode;
namespace DuiLib {
class CTreeNodeUI;
class CTreeViewUI;
}  // namespace DuiLib

// What the popup tells the window that owns it.
class ISectionTreeOwner {
 public:
  virtual ~ISectionTreeOwner() = default;
  virtual void OnSectionChosen(const SChapterChoice& section) = 0;
};

class CTreeDlg : public DuiLib::WindowImplBase {
 public:
  static constexpr int kWidth = 210;
  static constexpr int kHeight = 220;

  void SetOwner(ISectionTreeOwner* owner) { m_owner = owner; }
  // Makes the popup's window ("TreeDlg", a visible popup at 0,0,0,0) owned by `ownerWindow`, with an empty tree.
  bool Open(HWND ownerWindow);
  // Adds the descendants of `chapter`, depth first, below `parent` (the tree view itself when null).
  void AddChapterNodes(const CChapterNode* chapter, DuiLib::CTreeNodeUI* parent);
  bool IsOpen() const;
  // The sections shown, in tree order (for the owner's checks and tests).
  const std::vector<SChapterChoice>& Sections() const { return m_sections; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CTreeDlgUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Preview\\Tree.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void OnFinalMessage(HWND window) override;

 private:
  void OnSectionClicked(DuiLib::TNotifyUI& msg);

  ISectionTreeOwner* m_owner = nullptr;
  HWND m_ownerWindow = nullptr;
  DuiLib::CTreeViewUI* m_tree = nullptr;
  std::vector<SChapterChoice> m_sections;
};
