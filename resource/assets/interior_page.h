// The side panel's interior-design page: the content source's lessons of
// house types (filtered by style, scene, space, bedrooms and floor area) and
// of home furnishings (a main category and two levels below it), each list
// paged by 30 as cards of the outside VR course kind. Each filter button drops
// a small list below it whose rows come from the source's classify tree
// (house types) and material tree (home furnishings), both asked when the
// page is built and again by the parts' reload buttons.
//
// Every request goes to the content source's own host, never with the
// platform's key or the teacher's token, and is bound to the page's life; a
// list's new request replaces its running one, so only the latest answer of
// each list fills it. A tree answer replaces the pop-ups' rows. The skin's
// tab options switch the two parts. UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dui/vertical_layout_ui.h"

class CByteStream;
class CGifAnimUI;
class CSelectSchoolAreaDlg;
class CTileWithButtonLayoutUI;
class CVexaCategoryTree;
struct CVexaTreeNode;
struct CDownloadResult;
namespace DuiLib {
class CButtonUI;
class CLabelUI;
class COptionUI;
}  // namespace DuiLib

class CCloudVRResource4InteriorWindowUI : public DuiLib::CVerticalLayoutUI {
 public:
  static constexpr int kPageSize = 30;
  static constexpr int kLessonKind = 31;
  static constexpr SIZE kHouseFilterSize{90, 190};
  static constexpr SIZE kCategoryFilterSize{120, 190};

  // The eight filters, each a button with its pop-up list.
  enum EFilter { kStyle, kScene, kSpace, kBedroom, kArea, kMainCategory, kCategory2, kCategory3, kFilterCount };
  enum EList { kHouseList, kHomeList };

  CCloudVRResource4InteriorWindowUI();
  ~CCloudVRResource4InteriorWindowUI() override;
  void DoInit() override;

  void LoadClassify();
  void LoadMaterial();
  void SearchHouseTypes();
  void SearchHomeFurnishings(const std::wstring& cid0, const std::wstring& cid1, const std::wstring& cid2);
  void RequestNextHouseTypes();
  void RequestNextHomeFurnishings();

  // What a test looks at.
  DuiLib::CButtonUI* FilterButton(EFilter filter) const { return m_filters[filter].button; }
  CSelectSchoolAreaDlg* Popup(EFilter filter) const { return m_filters[filter].popup; }
  bool IsPopupOpen(EFilter filter) const { return m_filters[filter].open; }
  // The chosen value of a filter: a house-type value or a category code; empty for all.
  const std::wstring& FilterValue(EFilter filter) const { return m_filters[filter].value; }
  CTileWithButtonLayoutUI* List(EList list) const { return m_lists[list].grid; }
  DuiLib::CControlUI* Netless(EList list) const { return m_lists[list].netless; }
  int Page(EList list) const { return m_lists[list].page; }
  int Total(EList list) const { return m_lists[list].total; }
  bool IsListPending(EList list) const { return m_lists[list].task != 0; }
  bool IsTreePending() const { return m_classify.task != 0 || m_material.task != 0; }
  // The row of a pop-up chosen, as the teacher's click on it reports it.
  void ChooseRow(EFilter filter, int row);
  void OnRowPicked(EFilter filter, DuiLib::CControlUI* keyword);
  void OnPopupFocusLost(EFilter filter);

 private:
  struct SFilter {
    const wchar_t* button_name;
    const wchar_t* window_name;
    DuiLib::CButtonUI* button = nullptr;
    CSelectSchoolAreaDlg* popup = nullptr;
    bool open = false;
    std::wstring value;
  };
  struct SList {
    CTileWithButtonLayoutUI* grid = nullptr;
    DuiLib::CControlUI* netless = nullptr;
    DuiLib::CControlUI* mask = nullptr;
    CGifAnimUI* gif = nullptr;
    int page = 1;
    int total = 0;
    uint32_t task = 0;
    uint32_t serial = 0;
  };
  struct STree {
    DuiLib::CControlUI* mask = nullptr;
    CGifAnimUI* gif = nullptr;
    uint32_t task = 0;
    uint32_t serial = 0;
    std::unique_ptr<CVexaCategoryTree> tree;
  };
  using Answer = bool (CCloudVRResource4InteriorWindowUI::*)(const CDownloadResult&);

  uint32_t Send(uint32_t& serial, const std::wstring& path, Answer answer);
  void CancelList(EList list);
  void StartList(EList list, const std::wstring& path);
  void LoadTree(STree& tree, Answer answer, const std::wstring& path);
  static void ShowMask(DuiLib::CControlUI* mask, CGifAnimUI* gif, bool shown);
  std::wstring HouseQuery(int start) const;
  std::wstring HomeQuery(int start) const;

  bool OnClassifyReply(const CDownloadResult& reply);
  bool OnMaterialReply(const CDownloadResult& reply);
  bool OnHouseTypesReply(const CDownloadResult& reply) { return OnFirstPageReply(kHouseList, reply); }
  bool OnHomeFurnishingsReply(const CDownloadResult& reply) { return OnFirstPageReply(kHomeList, reply); }
  bool OnNextHouseTypesReply(const CDownloadResult& reply) { return OnNextPageReply(kHouseList, reply); }
  bool OnNextHomeFurnishingsReply(const CDownloadResult& reply) { return OnNextPageReply(kHomeList, reply); }
  bool OnFirstPageReply(EList list, const CDownloadResult& reply);
  bool OnNextPageReply(EList list, const CDownloadResult& reply);
  void RequestNextPage(EList list);
  // Appends a card per lesson of a decoded list, stopping at the end of its bytes.
  void AddLessonCards(EList list, CByteStream& lessons, int count);
  void ShowMoreButton(EList list);
  void SetCategoryButtonsAfterAnswer();

  bool OnTabNotify(void* param);
  bool OnFilterClick(void* param);
  void PlacePopup(EFilter filter);
  void ClosePopup(EFilter filter);
  // A category pop-up's rows: all, then the children of `node` (none without one).
  void FillCategoryPopup(EFilter filter, const CVexaTreeNode* node);
  int TagOf(const CVexaTreeNode* node);
  const CVexaTreeNode* NodeOfTag(int tag) const;
  void ChooseCategory(EFilter filter, const CVexaTreeNode* node);
  static void SetAllText(DuiLib::CButtonUI* button);

  std::array<SFilter, kFilterCount> m_filters;
  std::array<SList, 2> m_lists;
  STree m_classify;
  STree m_material;
  DuiLib::COptionUI* m_houseTab = nullptr;
  DuiLib::COptionUI* m_homeTab = nullptr;
  DuiLib::CControlUI* m_tabBar = nullptr;
  std::array<DuiLib::CLabelUI*, 5> m_captions{};
  // The material tree's nodes the category pop-ups' rows stand for, by tag - 1.
  std::vector<const CVexaTreeNode*> m_rowNodes;
  const CVexaTreeNode* m_mainCategory = nullptr;
  const CVexaTreeNode* m_secondCategory = nullptr;
  bool m_built = false;
};
