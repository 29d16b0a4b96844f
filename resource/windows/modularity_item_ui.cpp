/*
 * Ties a module row to the named parts of its template and passes on presses of its close button.
 * DoInit finds the parts, so tips and progress set before it are dropped, while the display name
 * is stored and written once the label is found.
 */
#include "resource/windows/modularity_item_ui.h"

#include <string_view>

#include "core/thread/main_thread_queue.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/progress_ui.h"

namespace {

// Gives null when the row has no manager yet, or when the part is missing or is not a Control.
template <typename Control = DuiLib::CControlUI>
Control* FindPart(DuiLib::CControlUI* row, const wchar_t* name) {
  DuiLib::CPaintManagerUI* manager = row->GetManager();
  return manager != nullptr ? dynamic_cast<Control*>(manager->FindSubControlByName(row, name)) : nullptr;
}

}  // namespace

void* CModularityItemUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == kClassName ? this : CHorizontalLayoutUI::GetInterface(name);
}

void CModularityItemUI::DoInit() {
  CHorizontalLayoutUI::DoInit();
  m_name = FindPart(this, L"moduleName");
  m_progress = FindPart<DuiLib::CProgressUI>(this, L"progress");
  m_tips = FindPart(this, L"tips");
  m_close = FindPart(this, L"ItemClose");
  if (m_close != nullptr) m_close->OnNotify += DuiLib::MakeDelegate(this, &CModularityItemUI::OnItemClose);
  if (m_name != nullptr) m_name->SetText(m_displayName.c_str());
}

void CModularityItemUI::SetNames(const std::wstring& moduleName, const std::wstring& displayName) {
  m_moduleName = moduleName;
  m_displayName = displayName;
  if (m_name != nullptr) m_name->SetText(displayName.c_str());
}

void CModularityItemUI::SetTips(const std::wstring& tips) {
  if (m_tips != nullptr) m_tips->SetText(tips.c_str());
}

void CModularityItemUI::SetProgress(int percent) {
  // Values outside the range are clamped: -5 shows as 0 and 130 as 100.
  if (m_progress != nullptr) m_progress->SetValue(percent < 0 ? 0 : (percent > 100 ? 100 : percent));
}

int CModularityItemUI::GetProgress() const { return m_progress != nullptr ? m_progress->GetValue() : 0; }

bool CModularityItemUI::OnItemClose(void* notification) {
  const auto* notify = static_cast<const DuiLib::TNotifyUI*>(notification);
  if (notify == nullptr || notify->sType != L"click") return true;
  std::wstring module = m_moduleName;
  if (!m_closeSource.IsEmpty()) m_closeSource(&module);
  if (!m_removeSource.IsEmpty()) {
    // The task holds copies of the source and the name and not the row, because a remove listener
    // may delete the row while the source is still firing.
    util::detail::MainThreadFuncQueue::Instance().PostTask([remove = m_removeSource, module]() mutable {
      remove(&module);
    });
  }
  return true;
}
