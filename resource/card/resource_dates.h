// What a resource handler may tell of its resource's place and age, for the
// explorer's sort of a cloud-drive list: the chapter the resource belongs to
// and its last-update time as the life-cycle metadata gives it (a text that
// sorts by time). A handler that does not implement it sorts as a resource
// of no chapter and no date.
#pragma once

#include <string>

class IResourceDates {
 public:
  virtual ~IResourceDates() = default;
  virtual std::wstring GetChapterIdText() const = 0;
  virtual std::wstring GetLastUpdateText() const = 0;
};
