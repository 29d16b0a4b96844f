// The borderless list that drops down under a picker button of the school
// selection (province, city, area) and reports the row picked; the VR
// resource window fills it with rows of its own, reported by their label.
// The owner places, shows and hides it. After every fill or add the row at
// the index picked last is selected and highlighted. UI thread only.
#pragma once

#include <map>
#include <string>

#include "platform/dui/delegate.h"
#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CListUI;
}

using AreaMap = std::map<std::wstring, std::wstring>;  // area code → area name

class CSelectSchoolAreaDlg : public DuiLib::WindowImplBase {
 public:
  // False for an empty map or a row template that is not a container.
  bool SetAreaItems(AreaMap areas);
  bool AddKeyValueItem(const std::wstring& key, const std::wstring& text);
  bool AddKeywordItem(int tag, const std::wstring& text);
  void SelectItem(int index);
  // Every row gone and the first row the one picked, as before the first fill.
  void RemoveAll();
  int PickedIndex() const { return m_pickedIndex; }
  int RowCount() const;
  DuiLib::CControlUI* RowAt(int index) const;

  DuiLib::CEventSource focusLost;
  DuiLib::CEventSource areaItemPicked;  // with the picked row's text (std::wstring*)
  DuiLib::CEventSource vrItemPicked;    // with the picked row's "keyword" label

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CSelectSchoolAreaDlg"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\SelectSchoolAreaList.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  void OnRowEnter(DuiLib::TNotifyUI& msg);
  void OnRowLeave(DuiLib::TNotifyUI& msg);
  void OnAreaClick(DuiLib::TNotifyUI& msg);
  void OnVrClick(DuiLib::TNotifyUI& msg);
  DuiLib::CControlUI* BuildRow(DuiLib::CDialogBuilder& builder, const wchar_t* file, const std::wstring& text);
  DuiLib::CControlUI* KeywordOf(DuiLib::CControlUI* row);
  void SetLook(DuiLib::CControlUI* row, bool hot, DWORD textColor);

  DuiLib::CListUI* m_list = nullptr;
  DuiLib::CDialogBuilder m_areaBuilder;
  DuiLib::CDialogBuilder m_keyValueBuilder;
  DuiLib::CDialogBuilder m_keywordBuilder;
  int m_pickedIndex = 0;
};
