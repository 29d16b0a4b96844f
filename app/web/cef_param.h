// The record of a page shown in the embedded browser control, as it travels
// between the resource handlers and the presentation's insert commands: JSON
// with fixed keys, read leniently so that a field of the wrong type keeps its
// empty value instead of taking a guess.
#pragma once

#include <cstdint>
#include <string>

class CCefParam {
 public:
  // False when the text is not a JSON object; the record is then unchanged.
  bool FromJson(const std::wstring& json);

  std::wstring cefPath;
  std::wstring cefOldPath;
  std::wstring toolType;
  int32_t slideId = 0;
  int32_t placeholderId = 0;
  bool isTools = false;
  bool isEditable = false;
  bool isUpdate = false;
  bool isKobbin = false;  // the resource is on the teacher's own cloud drive
  bool isLocal = false;
};
