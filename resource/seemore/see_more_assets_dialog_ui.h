// The multimedia see-more window: the videos, images, animations and audio of
// the cloud catalogue (or of the teacher's school library) for the chosen
// chapter or section, optionally narrowed by a keyword. It has the shared
// frame's filters, section popup, search box and page bar; above its grid it
// has a tab for each kind whose tile counts the kind's items (at most 500),
// and the page bar pages through the chosen tab's kind 18 at a time.
//
// A load pass ("view", "reload", a search or the opening) reloads the four
// tabs and, once all four have answered, builds the page bar from the chosen
// kind's count and asks for its first page. Only the pass's own answers end
// it: a tab's answer outside a pass (a tab click) leaves the page bar alone.
// UI thread only.
#pragma once

#include <array>

#include "resource/assets/assets_more.h"
#include "resource/seemore/see_more_frame.h"

class CSeeMoreAssetsDialogUI : public CSeeMoreFrame {
 public:
  CSeeMoreAssetsDialogUI();
  ~CSeeMoreAssetsDialogUI() override;

  void OnLookOver() override;
  void OnSearch() override;

  // The tile and grid of a kind, and the chosen kind.
  CAssetsItemMore* Tile(EAssetsMoreKind kind) const { return m_tiles[Index(kind)]; }
  CAssetsLayoutMore* Grid(EAssetsMoreKind kind) const { return m_grids[Index(kind)]; }
  EAssetsMoreKind Selected() const { return m_selected; }
  // The count a kind's tile found in the last load pass.
  int Total(EAssetsMoreKind kind) const { return m_totals[Index(kind)]; }
  bool PassRunning() const { return m_passRunning; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CSeeMoreAssetsDialogUI"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Preview\\SeeMoreAssets.xml"; }
  void InitKind() override;
  std::wstring CountUrl(const std::wstring&, const std::wstring&) const override { return {}; }
  std::wstring PageUrl(const std::wstring& guid, const std::wstring& keyword, int page) const override;
  bool DecodePage(const std::string& answer, CByteStream& list) const override;
  void AddCards(CByteStream& list, int count) override;
  std::wstring PageGuid() const override { return m_snapshot.Guid(); }
  int CountFailedText() const override { return 0; }
  int PageFailedText() const override;
  int EmptyPageText() const override { return 0; }
  void OnPageStarted() override;
  void OnPageEnded() override;
  void NotifyKind(DuiLib::TNotifyUI& msg) override;

 private:
  static size_t Index(EAssetsMoreKind kind) { return static_cast<size_t>(kind) - 1; }
  void RequestAllKinds();
  bool OnTabClick(void* tile);
  bool OnTileLoaded(void*);
  void BuildPageBar();
  void ShowItemMask(bool shown);

  std::array<CAssetsItemMore*, 4> m_tiles{};
  std::array<CAssetsLayoutMore*, 4> m_grids{};
  std::array<int, 4> m_totals{};
  EAssetsMoreKind m_selected = EAssetsMoreKind::kImage;
  bool m_passRunning = false;
  // The tab bar holds the tiles (and destroys them with the window) once the window is made.
  bool m_tilesAdopted = false;
  DuiLib::CControlUI* m_itemMask = nullptr;
};
