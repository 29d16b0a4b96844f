// The parameter record that travels as JSON to the pages of the browser
// library: where the page's resource lives and what the page is for.
#pragma once

#include <cstdint>
#include <string>

class CCefParam {
 public:
  std::wstring cefPath;
  std::wstring cefOldPath;
  std::wstring toolType;
  int32_t slideId = 0;
  int32_t placeholderId = 0;
  bool isTools = false;
  bool isEditable = false;
  bool isUpdate = false;
  bool isKobbin = false;  // the resource is on the personal cloud drive
  bool isLocal = false;

  // A styled JSON object (keys in order, indented) with all ten keys.
  std::wstring ToJson() const;
  // Text that does not parse leaves the record as it was. Otherwise a string
  // field is taken only from a string value (else it keeps its value); a
  // number is the key's integer, else 0; a flag the key's boolean, else false.
  void FromJson(const std::wstring& text);
};
