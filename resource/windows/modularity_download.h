// The module download window: laid exactly over the main window while add-on
// modules (the common fonts) download, one row per module with its name,
// progress, tip and close button. Closing it while rows remain asks the main
// window (1928) to show the small float window, whose click brings this one
// back. A question box (title, yes, no, close) takes its questions from a
// queue and fires each answer with the module the question was about.
//
// GetInstance gives the one window, made on first use and kept to the end of
// the process; its window handle is made on first show, or early by the frame
// through its slot. Rows live on the UI thread only: FindModule, AddModule and
// RemoveModule are for the UI thread, and the slot's Post members are how
// a download's worker thread reaches a row, by module name.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/services/auxiliary_windows.h"
#include "platform/dui/delegate.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CContainerUI;
}
class CModularityItemUI;

// Posted to the main window to place and show the float window.
inline constexpr UINT kShowModularityFloatMessage = 1928;

// The debug line of a click the module windows act on: type, two tabs, the sender's name.
void WriteModularityClickLine(const DuiLib::TNotifyUI& msg);

class CModularityDownload : public DuiLib::WindowImplBase, public IModularityDownload {
 public:
  enum EAnswer { kAnswerYes = 0, kAnswerNo = 1, kAnswerClosed = 2 };
  struct SAnswer {
    int code = 0;
    std::wstring module;
  };

  static CModularityDownload* GetInstance();

  // The row of that module (names compare exactly), built when there is none; null when the row template fails.
  CModularityItemUI* AddModule(const std::wstring& displayName, const std::wstring& module);
  CModularityItemUI* FindModule(const std::wstring& module);
  bool RemoveModule(const std::wstring& module);
  // Made first when it has no window yet; over the main window either way.
  void ShowWindow(bool show = true, bool takeFocus = true);
  int RowCount() const;

  // A question waits its turn in the box; ShowNextQuestion shows the first waiting one.
  void QueueQuestion(const std::wstring& question, const std::wstring& module);
  void ShowNextQuestion();
  // Fired with a pointer to the answer record.
  DuiLib::CEventSource& AnswerSource() { return m_answerSource; }

  // IModularityDownload
  HWND GetHWND() override { return DuiLib::WindowImplBase::GetHWND(); }
  HWND Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) override;
  void PostAddModule(const std::wstring& displayName, const std::wstring& module, CloseListener onClose) override;
  void PostModuleTips(const std::wstring& module, const std::wstring& tips) override;
  void PostModuleProgress(const std::wstring& module, int percent) override;
  void PostRemoveModule(const std::wstring& module) override;
  void PostShowWindow(bool show) override;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"Modularity"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Modularity\\ModularityDownload.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;

 private:
  struct SQuestion {
    std::wstring question;
    std::wstring module;
  };

  CModularityDownload() = default;
  void OnCloseClicked();
  void OnMessageClosed();
  void OnAnswer(const DuiLib::CDuiString& sender);
  void FireAnswer(int code);
  void PlaceOverMainWindow();
  bool OnRowRemoved(void* module);

  DuiLib::CDialogBuilder m_builder;
  std::vector<CModularityItemUI*> m_items;
  std::deque<std::unique_ptr<SQuestion>> m_questions;
  SAnswer m_answer;
  DuiLib::CEventSource m_answerSource;
  mutable std::mutex m_itemsLock;
  DuiLib::CContainerUI* m_list = nullptr;
  DuiLib::CControlUI* m_messageBox = nullptr;
  DuiLib::CControlUI* m_messageTitle = nullptr;
};
