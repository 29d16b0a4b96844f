// The links that slides carry to their objects ("zezudovudiza://" followed by
// key=value pairs joined with "&" and a closing "/"), which a second copy of
// the program forwards to the frame. The fields come from a slide, that is
// from anybody, so every field that becomes a path is checked here before it
// is used.
#pragma once

#include <map>
#include <optional>
#include <string>

using SlideLinkFields = std::map<std::wstring, std::wstring>;

// The pairs between the end of the first "zezudovudiza://" and the link's last
// "/"; nothing when either is missing or nothing lies between them. A key
// given twice keeps its last value; a piece without "=" is no pair.
std::optional<SlideLinkFields> ParseSlideObjectLink(const std::wstring& link);

// A slide background picture: Cache\Background\<slide>_<shape>_<crc>.png under
// the program folder, for a decimal slide and shape id and a hexadecimal crc.
struct SPictureLink {
  std::wstring picture;
  int slideId = 0;
  int shapeId = 0;
  int width = 0;
  int height = 0;
};
std::optional<SPictureLink> ReadPictureLink(const SlideLinkFields& fields);

// The word card's page event as compact JSON, for a resource root that is an
// existing folder inside the program folder.
std::optional<std::string> BuildWordCardJson(const SlideLinkFields& fields);
