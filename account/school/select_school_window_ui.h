// The school selection pane of the explorer's pop-out panel: the teacher
// narrows province, city and area in three drop-down pickers or searches a
// school by name, presses one school of the result list (shown 100 rows a
// page, with a "more" control while names remain) and confirms it: a school
// whose library the teacher already holds is announced (event 1044), any
// other is applied for. The pressed row's school is applied by its node id,
// and a new answer without that school disables OK again.
//
// Area lists and school lists come from the administration service. Answers
// reach the pane through one router that knows the live pane, so an answer
// for a pane that is gone is dropped. UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"

class CSelectSchoolAreaDlg;
class CTileWithButtonLayoutUI;
namespace DuiLib {
class CButtonUI;
class CEditUI;
class CLabelUI;
}  // namespace DuiLib

inline constexpr int kSchoolPageRows = 100;
inline constexpr int kSchoolHeldEvent = 1044;

struct SSchoolEntry {
  int64_t nodeId = 0;
  std::wstring name;
  std::wstring fullName;
  std::wstring address;
  std::wstring shortName;
};

class CSelectSchoolWindowUI : public DuiLib::CContainerUI, public DuiLib::IDialogBuilderCallback {
 public:
  CSelectSchoolWindowUI();
  ~CSelectSchoolWindowUI() override;
  const wchar_t* GetClass() const override { return L"SelectSchoolWindowUI"; }
  void Init() override;
  DuiLib::CControlUI* CreateControl(const wchar_t*) override { return nullptr; }

  void Reset();
  void OnEnterKey();

  // Answers, as the router hands them over.
  bool OnProvinceAnswer(void* reply);
  bool OnCityAnswer(void* reply);
  bool OnAreaAnswer(void* reply);
  bool OnSchoolAnswer(void* reply);
  bool OnAuthorizationAnswer(void* reply);

  int RowsShown() const { return m_rowsShown; }
  const std::vector<SSchoolEntry>& Results() const { return m_results; }
  CSelectSchoolAreaDlg& Picker(int level) { return *m_pickers[level]; }
  bool IsPickerOpen(int level) const { return m_listOpen[level]; }

 private:
  bool OnPickerClick(void* notify);
  bool OnSearchClick(void* notify);
  bool OnOkClick(void* notify);
  bool OnCancelClick(void* notify);
  bool OnAreaPicked(void* text);
  bool OnPickerFocusLost(int level);
  bool OnRowEvent(void* event);
  bool OnMore(void* param);
  bool OpenPicker(int level, const std::map<std::wstring, std::wstring>& areas);
  void PlacePicker(int level, size_t entries);
  void PickLevel(int level, const std::wstring& text, DWORD color);
  void RequestChildren(const std::map<std::wstring, std::wstring>& areas, const std::wstring& name);
  bool QuerySchools(const std::wstring& path);
  bool StoreAreas(void* reply, std::map<std::wstring, std::wstring>& areas);
  void SetPlaceholder(DuiLib::CButtonUI& button, int textId);
  void ShowResultState(int state);
  bool AddRows(int count);
  void AppendMore();
  void ClearRows();
  void SelectSchool(DuiLib::CLabelUI& label);
  void HideBusy();
  std::wstring SearchText() const;
  bool ApplyForSchool(int64_t schoolId);

  // Shared by every pane of the process, as the teacher sees one pane at a time.
  static std::wstring s_lastKeyword;
  static std::wstring s_lastPressedSchool;

  DuiLib::CControlUI* m_noResultLayout = nullptr;
  DuiLib::CControlUI* m_listLayout = nullptr;
  DuiLib::CControlUI* m_loading = nullptr;
  DuiLib::CControlUI* m_pickLoading = nullptr;
  DuiLib::CButtonUI* m_pickerButtons[3] = {};
  DuiLib::CButtonUI* m_okButton = nullptr;
  DuiLib::CEditUI* m_searchText = nullptr;
  DuiLib::CLabelUI* m_selectedSchool = nullptr;
  DuiLib::CLabelUI* m_noResultLabel = nullptr;
  DuiLib::CLabelUI* m_smallTip = nullptr;
  CSelectSchoolAreaDlg* m_pickers[3] = {};
  bool m_listOpen[3] = {};
  int m_currentPicker = 0;
  std::vector<SSchoolEntry> m_results;
  CTileWithButtonLayoutUI* m_schoolList = nullptr;
  int m_rowsShown = 0;
  std::map<std::wstring, std::wstring> m_areas[3];  // provinces, cities, areas
  DuiLib::CDialogBuilder m_rowBuilder;
  int64_t m_pressedNodeId = 0;
  // The list's "more" control while it is in the list; it is hidden, never removed, from inside its own click.
  DuiLib::CContainerUI* m_more = nullptr;
};
