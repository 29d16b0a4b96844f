// CSeeMore3DDialogUI: the see-more window of 3D resources by type. A type bar
// takes the filters' place: an all-types button and one drop-down per
// top-level category of the platform's 3D classification, whose first row
// chooses the whole category and the others one of its sub-categories. Its
// queries never carry a chapter and always ask the public catalogue; the
// chosen type survives "view" and searches. The type rows are copies (title
// and code), so a newer classification answer replaces the bar whole.
#pragma once

#include <vector>

#include "resource/seemore/see_more_choices.h"
#include "resource/seemore/see_more_frame.h"

namespace DuiLib {
class CButtonUI;
class CComboUI;
class CContainerUI;
}  // namespace DuiLib

class CSeeMore3DDialogUI : public CSeeMoreFrame {
 public:
  CSeeMore3DDialogUI() : CSeeMoreFrame(10) {}
  ~CSeeMore3DDialogUI() override;

  // The chosen type's code, empty for all types.
  const std::wstring& CategoryCode() const { return m_categoryCode; }
  bool TypesLoading() const { return m_typeRequest.Pending(); }

  void OnAllTypesClick();
  void OnTypeSelected(DuiLib::CComboUI* combo);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CSeeMore3DDialogUI"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Preview\\SeeMore.xml"; }
  void InitKind() override;
  std::wstring CountUrl(const std::wstring& guid, const std::wstring& keyword) const override;
  std::wstring PageUrl(const std::wstring& guid, const std::wstring& keyword, int page) const override;
  bool DecodePage(const std::string& answer, CByteStream& list) const override;
  void AddCards(CByteStream& list, int count) override;
  int CountFailedText() const override;
  int PageFailedText() const override;
  std::wstring PageGuid() const override { return {}; }
  void NotifyKind(DuiLib::TNotifyUI& msg) override;
  void OnLookOver() override;
  void OnSearch() override;

 private:
  struct STypeCategory {
    SCategoryChoice category;
    // The drop-down's rows: the category itself, then its sub-categories.
    std::vector<SCategoryChoice> rows;
    DuiLib::CComboUI* combo = nullptr;
  };

  void RequestTypeCategories();
  void OnTypeCategoriesReply(const std::string* answer);
  void BuildTypeBar();
  void FillTypeRows(STypeCategory& type);
  void ResetTypeCombos(const DuiLib::CComboUI* kept);
  static void SetTypeLook(DuiLib::CControlUI* control, const wchar_t* file, bool selected);

  std::vector<STypeCategory> m_types;
  DuiLib::CButtonUI* m_allTypes = nullptr;
  DuiLib::CContainerUI* m_typeBar = nullptr;
  std::wstring m_categoryCode;
  CTreeRequest m_typeRequest{L"see-more 3D types"};
};
