// The subject tools' pop-up view beside the tool column: one collapsible
// section per subject (the current course's subject, or every subject), and
// in it one panel of tiles per tool type. It tells the phones which tools it
// offers, opens a tool for the phones and the scripts by its key, and ends
// the course players its tiles started at a page change. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/lua_wrapper.h"
#include "classroom/catalogue/subject_tool_config.h"
#include "classroom/pager/page_listener.h"
#include "classroom/toolbar/instrument_view.h"
#include "platform/dui/dialog_builder.h"

namespace DuiLib {
class CContainerUI;
}
class CSubjectContainerUI;
class CSubjectToolItemUI;

class CSubjectToolViewUI : public CInstrumentView,
                           public DuiLib::IDialogBuilderCallback,
                           public DuiLib::INotifyUI,
                           public IPageListener,
                           public CLua_Wrapper {
 public:
  static constexpr int kToolKind = 0;
  static constexpr int kExecKind = 1;
  static constexpr int kPlaceholderKind = 3;

  CSubjectToolViewUI();
  ~CSubjectToolViewUI() override;
  const wchar_t* GetClass() const override { return L"SubjectToolViewUI"; }
  void Init() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  void OnLuaEvent(const std::string& name, const std::string& argument) override;
  int GetViewWidth() override { return 324; }

  void LoadSubjectTools(const std::wstring& code);
  // True when an item of that key ran.
  bool RunToolByKey(const std::wstring& key);
  void SetSide(bool left);
  const std::vector<std::wstring>& ToolKeys() const { return m_toolKeys; }

  void OnPageChanging() override {}
  void OnPageChanged(int) override {}
  void OnPageScanned() override {}

 private:
  void AddSubjectContainer(const std::wstring& title, const std::vector<SubjectToolGroupHandle>& groups);
  void BuildGroupPanel(DuiLib::CContainerUI* body, const SubjectToolGroupHandle& group);
  DuiLib::CContainerUI* CreateGroupPanel(const std::wstring& title);
  CSubjectToolItemUI* CreateToolItem(int kind);
  void CollectToolKeys(const std::vector<SubjectToolGroupHandle>& groups);
  void PushToolKeys();
  void OnToolItemClicked(DuiLib::TNotifyUI& msg);

  DuiLib::CContainerUI* m_pSections = nullptr;
  int m_buildKind = kToolKind;
  bool m_bLoaded = false;
  std::vector<std::wstring> m_toolKeys;
};
