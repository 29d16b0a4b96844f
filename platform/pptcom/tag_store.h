// Named text values attached to a presentation, a slide or a shape. Names are
// kept upper-case and found regardless of case; values are kept exactly as
// given. Adding an existing name replaces its value in place, so the order of
// first addition is kept.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace PowerPoint {

class TagStore {
 public:
  // The value, or an empty text when the tag is missing.
  std::wstring Value(const std::wstring& name) const;
  bool Has(const std::wstring& name) const;
  void Set(const std::wstring& name, const std::wstring& value);
  bool Erase(const std::wstring& name);

  size_t Count() const { return m_items.size(); }
  const std::pair<std::wstring, std::wstring>& At(size_t index) const { return m_items[index]; }
  const std::vector<std::pair<std::wstring, std::wstring>>& Items() const { return m_items; }

 private:
  std::vector<std::pair<std::wstring, std::wstring>>::const_iterator Find(const std::wstring& name) const;
  std::vector<std::pair<std::wstring, std::wstring>> m_items;
};

std::wstring ToUpperInvariant(const std::wstring& text);
std::wstring ToLowerInvariant(const std::wstring& text);

}  // namespace PowerPoint
