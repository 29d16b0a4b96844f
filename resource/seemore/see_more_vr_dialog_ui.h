// CSeeMoreVRDialogUI: the see-more window of the VR catalogue. In place of
// the filters it lists the subjects that have VR resources, each with its
// count (one grouped count request gives them all), headed by all VR
// resources and ordered by count; choosing one pages through its resources,
// and a keyword narrows the chosen subject. Rows of subjects that do not fit
// fold behind an expand button. Subject titles show in English in the English
// interface. Each subject keeps the last page that came for it; only the
// chosen one's page is shown, and no answer reaches a closed window. Modal
// over the main window; UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cloud/tree/tree_request.h"
#include "platform/dui/window_impl_base.h"
#include "resource/seemore/see_more_page_bar.h"

class CByteStream;
class CGifAnimUI;
class CItemOptionUI;
namespace DuiLib {
class CContainerUI;
class CRichEditUI;
class CTileLayoutUI;
}  // namespace DuiLib

struct VRClassification {
  std::wstring title;
  std::wstring subjectCode;  // empty for all VR resources
  std::wstring identifier;
  int count = 0;
  // The last page that came for this subject, shown only while it is chosen.
  std::shared_ptr<CByteStream> keptPage;
};

// The layout widths by the owner's width: 1040 to 1240 wide owners get the narrow one.
struct SVRGeometry {
  int layoutWidth;
  int tileWidth;
  int listWidth;
};
SVRGeometry VRGeometryFor(int ownerWidth);
// The subject counts of a grouped count answer, by subject code; an answer
// that is not an object gives none, and a member that is not an integer counts 0.
std::vector<int> CountsOfSubjects(const char* body, int length, const std::vector<std::wstring>& subjectCodes);
// The English title of a subject title, empty when the table has none.
std::wstring EnglishSubjectTitle(const std::wstring& title);

class CSeeMoreVRDialogUI : public DuiLib::WindowImplBase {
 public:
  CSeeMoreVRDialogUI();
  ~CSeeMoreVRDialogUI() override;
  CSeeMoreVRDialogUI(const CSeeMoreVRDialogUI&) = delete;
  CSeeMoreVRDialogUI& operator=(const CSeeMoreVRDialogUI&) = delete;

  const std::vector<VRClassification>& Classifications() const { return m_classifications; }
  int SelectedClassification() const { return m_selected; }
  const std::wstring& Keyword() const { return m_keyword; }
  CSeeMorePageBar& PageBar() { return m_pageBar; }
  const SVRGeometry& Geometry() const { return m_geometry; }
  // A classification, count, total or page request is out.
  bool Loading() const;
  int FurtherRows() const;

  void OnClassificationClick(CItemOptionUI* option);
  void OnSearch();
  void ExpandClassifications();
  void CollapseClassifications();
  void Refresh();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CSeeMoreVRDialogUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Preview\\SeeMoreVR.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;

 private:
  void LoadClassifications();
  void OnClassificationsReply(const std::string* answer);
  void RequestSubjectCounts(CByteStream& subjects);
  void OnSubjectCountsReply(const std::string* answer);
  void OnAllTotalReply(const std::string* answer);
  void TranslateClassificationTitles();
  void BuildClassificationList();
  void RemoveFurtherRows();
  DuiLib::CContainerUI* OpenFurtherRow();
  bool OnClassificationSelectChanged(void* notice);
  void OnTotalReply(const std::string* answer);
  void OnPageOptionSelected(int page);
  void OnPageReply(size_t classification, const std::string* answer);
  void AddVRCards(CByteStream& list);
  void ShowClassificationLoading();
  void HideClassificationLoading();
  void ShowListLoading(bool shown);
  void ShowNetless();
  DuiLib::CControlUI* Find(const wchar_t* name);
  void SetShown(const wchar_t* name, bool shown);

  SVRGeometry m_geometry{};
  std::vector<VRClassification> m_classifications;
  std::vector<CItemOptionUI*> m_options;
  int m_selected = -1;
  std::wstring m_keyword;
  CSeeMorePageBar m_pageBar;
  DuiLib::CContainerUI* m_firstRow = nullptr;
  DuiLib::CContainerUI* m_furtherRows = nullptr;
  DuiLib::CTileLayoutUI* m_list = nullptr;
  DuiLib::CRichEditUI* m_search = nullptr;
  CGifAnimUI* m_loading = nullptr;
  CTreeRequest m_request{L"VR see-more classification"};
  // One page request per subject, so a subject's late page is kept on it rather than lost.
  std::vector<std::unique_ptr<CTreeRequest>> m_pageRequests;
};
