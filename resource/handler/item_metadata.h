// The texts a card shows about where a cloud resource belongs, read from the
// resource's whole item of the list answer: the category text (phase or
// grade, then the chapter parts), the chapter id, the provider and the last
// update. The item is parsed once, on the first question; an item that does
// not parse (or nests deeper than any answer of the platform does) gives " "
// as category text and empty texts for the others, and is not parsed again.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <json/json.h>

class CItemMetadata {
 public:
  void SetItemText(std::wstring text);
  const std::wstring& ItemText() const { return m_itemText; }

  std::wstring CategoryText();
  std::wstring ChapterId();
  std::wstring Provider();
  std::wstring LastUpdate();

 private:
  // The parsed item, or null when it did not parse.
  const Json::Value* Parsed();

  std::wstring m_itemText;
  bool m_parsedOnce = false;
  std::unique_ptr<Json::Value> m_item;
  std::optional<std::wstring> m_category;
};
