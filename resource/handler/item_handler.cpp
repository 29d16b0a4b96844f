#include "resource/handler/item_handler.h"

#include <algorithm>
#include <string>

namespace {

// A source without delegates answers false: nobody handled the action.
bool Fire(const DuiLib::CEventSource& source, void* argument) { return !source.IsEmpty() && source(argument); }

}  // namespace

void CItemHandler::OnClick(const std::wstring& text) { Fire(clickSource, const_cast<std::wstring*>(&text)); }

bool CItemHandler::OnKeyDown(DuiLib::TEventUI& event) { return Fire(keyDownSource, &event); }

void CItemHandler::OnButton(DuiLib::TNotifyUI& request) { Fire(buttonSource, &request); }

void CItemHandler::OnMenuCommand(DuiLib::TNotifyUI& notify) { Fire(menuSource, &notify); }

void CItemHandler::ShowMenu(const std::wstring& text) { Fire(rightClickSource, const_cast<std::wstring*>(&text)); }

void CItemHandler::Add(CStyleItemUI* holder) {
  if (holder != nullptr && IndexOf(holder) < 0) m_holders.push_back(holder);
}

int CItemHandler::IndexOf(const CStyleItemUI* holder) const {
  if (holder == nullptr) return -1;
  const auto found = std::find(m_holders.begin(), m_holders.end(), holder);
  return found != m_holders.end() ? static_cast<int>(found - m_holders.begin()) : -1;
}

CStyleItemUI* CItemHandler::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_holders[static_cast<size_t>(index)] : nullptr;
}

int CItemHandler::Remove(CStyleItemUI* holder) {
  const int index = IndexOf(holder);
  if (index < 0) return -1;
  m_holders.erase(m_holders.begin() + index);
  if (m_trigger == holder) SetTrigger(nullptr);
  return index;
}
