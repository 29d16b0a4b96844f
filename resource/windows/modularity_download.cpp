/*
 * Keeps the rows of downloading modules, the question box and the window's visibility in step. The
 * Post members hand a task to the main thread queue, and the task finds or builds the row by
 * module name; building, lookup and removal assert the UI thread. A row's own removal returns
 * through OnRowRemoved, so it ends in the same RemoveModule as PostRemoveModule. InitWindow has to
 * find the list before a new row can be built.
 */
#include "resource/windows/modularity_download.h"

#include <algorithm>

#include "app/controls/main_window.h"
#include "core/thread/main_thread_queue.h"
#include "platform/dui/container_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/message_queue.h"
#include "platform/win/ui_thread.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "resource/windows/modularity_item_ui.h"

namespace {

constexpr int kRowHeight = 60;

void PostToUiThread(std::function<void()> work) {
  util::detail::MainThreadFuncQueue::Instance().PostTask(std::move(work));
}

}  // namespace

void WriteModularityClickLine(const DuiLib::TNotifyUI& msg) {
  const std::wstring line = std::wstring(msg.sType.GetData()) + L"\t\t" + msg.pSender->GetName().GetData() + L"\r\n";
  OutputDebugStringW(line.c_str());
}

CModularityDownload* CModularityDownload::GetInstance() {
  static std::mutex lock;
  static CModularityDownload* instance = nullptr;
  // The null test and the creation share one lock, so two threads calling first at the same moment
  // get the same window.
  std::lock_guard guard(lock);
  if (instance == nullptr) instance = new CModularityDownload();
  return instance;
}

HWND CModularityDownload::Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) {
  // The zeros ask for no position or size; PlaceOverMainWindow sets both before ShowWindow shows
  // the window.
  return DuiLib::WindowImplBase::Create(owner, name, style, exStyle, 0, 0, 0, 0);
}

void CModularityDownload::InitWindow() {
  m_list = dynamic_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"dm_downloading_list"));
  m_messageBox = m_PaintManager.FindControl(L"messageBox");
  m_messageTitle = m_PaintManager.FindControl(L"messageTitle");
}

DuiLib::CControlUI* CModularityDownload::CreateControl(const wchar_t* className) {
  if (std::wstring_view(className) == CModularityItemUI::kClassName) return new CModularityItemUI();
  return nullptr;
}

CModularityItemUI* CModularityDownload::AddModule(const std::wstring& displayName, const std::wstring& module) {
  orva::win::AssertOnUiThread();
  // A module already listed keeps its row and its display name; the new displayName is not
  // applied.
  if (CModularityItemUI* row = FindModule(module)) return row;
  if (m_list == nullptr) return nullptr;
  DuiLib::CControlUI* built = m_builder.Create(L"Modularity\\ModularityItem.xml", nullptr, this, &m_PaintManager);
  auto* row = dynamic_cast<CModularityItemUI*>(built);
  if (row == nullptr) {
    // The cast fails for null and for a root of another class. Such a root has joined no list, so
    // it is deleted here.
    delete built;
    return nullptr;
  }
  {
    std::lock_guard guard(m_itemsLock);
    m_items.push_back(row);
  }
  row->SetNames(module, displayName);
  m_list->Add(row);
  row->SetFixedHeight(kRowHeight);
  // Clearing first leaves this window as the row's one remove listener.
  row->RemoveSource().Clear();
  row->RemoveSource() += DuiLib::MakeDelegate(this, &CModularityDownload::OnRowRemoved);
  return row;
}

CModularityItemUI* CModularityDownload::FindModule(const std::wstring& module) {
  orva::win::AssertOnUiThread();
  std::lock_guard guard(m_itemsLock);
  const auto found = std::ranges::find_if(m_items, [&](CModularityItemUI* row) { return row->GetModuleName() == module; });
  // The lock ends here while the pointer lives on, so it holds good only until the row is removed.
  // Staying on the UI thread keeps a removal from running in between.
  return found != m_items.end() ? *found : nullptr;
}

// The argument must point to a std::wstring. The row fires it with a string held by the task,
// which outlives the row deleted during this call.
bool CModularityDownload::OnRowRemoved(void* module) {
  RemoveModule(*static_cast<const std::wstring*>(module));
  return true;
}

bool CModularityDownload::RemoveModule(const std::wstring& module) {
  orva::win::AssertOnUiThread();
  std::vector<CModularityItemUI*> removed;
  {
    std::lock_guard guard(m_itemsLock);
    for (auto row = m_items.begin(); row != m_items.end();) {
      if ((*row)->GetModuleName() == module) {
        removed.push_back(*row);
        // erase gives the position after the removed row, so only the other branch steps on. With
        // rows A, B, B, removing B collects both.
        row = m_items.erase(row);
      } else {
        ++row;
      }
    }
  }
  // The list control owns the rows and deletes them as they leave it.
  for (CModularityItemUI* row : removed) {
    // The index is looked up anew for each row, because a removal shifts the rows below it: after
    // index 1 goes, index 3 becomes 2.
    if (m_list != nullptr) m_list->RemoveAt(m_list->GetItemIndex(row));
  }
  return true;
}

int CModularityDownload::RowCount() const {
  std::lock_guard guard(m_itemsLock);
  return static_cast<int>(m_items.size());
}

void CModularityDownload::ShowWindow(bool show, bool takeFocus) {
  HWND window = GetHWND();
  if (window == nullptr || !::IsWindow(window)) {
    // A hide request also creates a missing window first; if creation fails, nothing is placed or
    // shown.
    if (Create(ApplicationMainWindow(), GetWindowClassName(), WS_POPUP, 0) == nullptr) return;
  }
  PlaceOverMainWindow();
  DuiLib::WindowImplBase::ShowWindow(show, takeFocus);
  ::InvalidateRect(GetHWND(), nullptr, FALSE);
}

void CModularityDownload::PlaceOverMainWindow() {
  const HWND main = ApplicationMainWindow();
  RECT over{};
  if (main == nullptr || !::GetWindowRect(main, &over)) return;
  ::SetWindowPos(GetHWND(), nullptr, over.left, over.top, over.right - over.left, over.bottom - over.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CModularityDownload::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const DuiLib::CDuiString name = msg.pSender->GetName();
  WriteModularityClickLine(msg);
  if (name.CompareNoCase(L"btnClose") == 0) {
    OnCloseClicked();
  } else if (name.CompareNoCase(L"btnMessageClose") == 0) {
    OnMessageClosed();
  } else if (name.CompareNoCase(L"btnYes") == 0 || name.CompareNoCase(L"btnNo") == 0) {
    OnAnswer(name);
  }
}

void CModularityDownload::OnCloseClicked() {
  // The window is hidden and not destroyed, so its rows stay and go on taking tips and progress.
  ShowWindow(false, true);
  if (m_list != nullptr && m_list->GetCount() > 0) {
    ::PostMessage(ApplicationMainWindow(), kShowModularityFloatMessage, 0, 0);
    return;
  }
  const HWND floating = ModularityFloatWindowSlot::Get().GetHWND();
  if (floating != nullptr && ::IsWindowVisible(floating)) ::ShowWindow(floating, SW_HIDE);
}

void CModularityDownload::OnMessageClosed() {
  if (m_messageBox != nullptr) m_messageBox->SetVisible(false);
  // The answer must go out before the next question is shown, because ShowNextQuestion overwrites
  // m_answer.module and the listener would be told the wrong module.
  FireAnswer(kAnswerClosed);
  ShowNextQuestion();
}

void CModularityDownload::OnAnswer(const DuiLib::CDuiString& sender) {
  if (m_messageBox != nullptr) m_messageBox->SetVisible(false);
  if (sender == L"btnYes") FireAnswer(kAnswerYes);
  else if (sender == L"btnNo") FireAnswer(kAnswerNo);
  ShowNextQuestion();
}

void CModularityDownload::FireAnswer(int code) {
  m_answer.code = code;
  // Listeners get the address of the shared m_answer, so they must copy what they want to keep.
  m_answerSource(&m_answer);
}

void CModularityDownload::QueueQuestion(const std::wstring& question, const std::wstring& module) {
  m_questions.push_back(std::make_unique<SQuestion>(SQuestion{question, module}));
}

void CModularityDownload::ShowNextQuestion() {
  if (m_questions.empty()) return;
  if (m_messageBox != nullptr) m_messageBox->SetVisible(true);
  if (m_messageTitle != nullptr) m_messageTitle->SetText(m_questions.front()->question.c_str());
  m_answer.module = m_questions.front()->module;
  // The pop destroys the record, so its text and module are taken first.
  m_questions.pop_front();
}

void CModularityDownload::PostAddModule(const std::wstring& displayName, const std::wstring& module,
                                        CloseListener onClose) {
  PostToUiThread([this, displayName, module, onClose = std::move(onClose)] {
    CModularityItemUI* row = AddModule(displayName, module);
    // When the module was already listed, the listener joins the existing row.
    if (row == nullptr || !onClose) return;
    row->CloseSource() += DuiLib::CDelegate(nullptr, [onClose](void* name) {
      onClose(*static_cast<const std::wstring*>(name));
      return true;
    });
  });
}

void CModularityDownload::PostModuleTips(const std::wstring& module, const std::wstring& tips) {
  PostToUiThread([this, module, tips] {
    // The row is looked up when the task runs, so a tip for a module removed meanwhile is dropped.
    if (CModularityItemUI* row = FindModule(module)) row->SetTips(tips);
  });
}

void CModularityDownload::PostModuleProgress(const std::wstring& module, int percent) {
  PostToUiThread([this, module, percent] {
    if (CModularityItemUI* row = FindModule(module)) row->SetProgress(percent);
  });
}

void CModularityDownload::PostRemoveModule(const std::wstring& module) {
  PostToUiThread([this, module] { RemoveModule(module); });
}

void CModularityDownload::PostShowWindow(bool show) {
  PostToUiThread([this, show] { ShowWindow(show, true); });
}
