#include "platform/pptcom/tag_store.h"

#include <algorithm>
#include <cwctype>

namespace PowerPoint {

std::wstring ToUpperInvariant(const std::wstring& text) {
  std::wstring upper = text;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return upper;
}

std::wstring ToLowerInvariant(const std::wstring& text) {
  std::wstring lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return lower;
}

std::vector<std::pair<std::wstring, std::wstring>>::const_iterator TagStore::Find(const std::wstring& name) const {
  const std::wstring key = ToUpperInvariant(name);
  return std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return item.first == key; });
}

std::wstring TagStore::Value(const std::wstring& name) const {
  auto it = Find(name);
  return it == m_items.end() ? std::wstring() : it->second;
}

bool TagStore::Has(const std::wstring& name) const { return Find(name) != m_items.end(); }

void TagStore::Set(const std::wstring& name, const std::wstring& value) {
  auto it = Find(name);
  if (it != m_items.end()) {
    m_items[static_cast<size_t>(it - m_items.begin())].second = value;
    return;
  }
  m_items.emplace_back(ToUpperInvariant(name), value);
}

bool TagStore::Erase(const std::wstring& name) {
  auto it = Find(name);
  if (it == m_items.end()) return false;
  m_items.erase(it);
  return true;
}

}  // namespace PowerPoint
