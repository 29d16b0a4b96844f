// What the packaging and upload windows learn of each listed resource.
#pragma once

#include <string>

struct CloudTitleEntry {
  std::wstring title;
  std::wstring identifier;
  std::wstring fileUrl;
};
