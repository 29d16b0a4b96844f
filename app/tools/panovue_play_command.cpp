/*
 * Describes one local media file as JSON text, with kind and path from the caller and the other
 * members fixed.
 */
#include "app/tools/panovue_play_command.h"

#include <json/json.h>

#include <algorithm>

#include "core/text/string_convert.h"

std::string BuildPanovuePlayCommand(int mediaType, const std::wstring& path) {
  std::wstring forward = path;
  // "D:\vr\a.jpg" goes out as "D:/vr/a.jpg", which also spares the JSON escaped backslashes.
  std::replace(forward.begin(), forward.end(), L'\\', L'/');
  Json::Value media(Json::objectValue);
  media["name"] = "";
  media["media_type"] = mediaType;
  media["media_layout_type"] = 1;
  media["online"] = false;
  media["path"] = WideToUtf8(forward);
  return Json::StyledWriter().write(media);
}
