#include "classroom/toolbar/vr_text.h"

#include <json/json.h>

#include <vector>

#include "core/text/string_convert.h"

std::optional<SVRText> SplitVRText(const std::wstring& text) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find(L'|', start);
    fields.push_back(text.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
    if (bar == std::wstring::npos) break;
    start = bar + 1;
  }
  if (fields.size() < 5) return std::nullopt;
  SVRText vr{fields[0], fields[1], fields[2], fields[4], fields.size() > 6 ? fields[6] : std::wstring()};
  return vr;
}

int VRTypeCode(const std::wstring& type) {
  if (type == L"VRTYPE_PANORAMA_IMAGE") return 1;
  if (type == L"VRTYPE_PANORAMA_VIDEO") return 2;
  return 0;
}

std::string BuildVRPlayJson(const SVRText& vr, const std::string& devType, const std::wstring& playCommand) {
  const int code = VRTypeCode(vr.type);
  const bool pcProgram = devType == "pc" && vr.type == L"VRTYPE_VIDEO";
  Json::Value inner(Json::objectValue);
  inner["op"] = "play";
  inner["package_name"] = WideToUtf8(vr.packageName);
  inner["activity_name"] = WideToUtf8(pcProgram ? vr.programName : vr.activityName);
  inner["resType"] = code;
  inner["extend_param"] = WideToUtf8(playCommand);
  Json::Value outer(Json::objectValue);
  outer["category"] = "VR";
  outer["content"] = Json::StyledWriter().write(inner);
  return Json::StyledWriter().write(outer);
}
