// A slide's VR description, as the slide scanner found it in a shape's name:
// fields split at "|", of which the bar needs five. It comes from the
// document, so its names go only into the JSON for the plug-in, and its media
// path is taken only when it names an existing file.
#pragma once

#include <optional>
#include <string>

struct SVRText {
  std::wstring mediaPath;
  std::wstring packageName;
  std::wstring activityName;
  std::wstring type;
  std::wstring programName;  // the seventh field, empty when there is none
};

// Empty for a text of fewer than five fields.
std::optional<SVRText> SplitVRText(const std::wstring& text);

// The VR type's code for the plug-in: 0 video, 1 panorama image, 2 panorama
// video; the course player and unknown types send 0 as well.
int VRTypeCode(const std::wstring& type);

// {"category":"VR","content":<the styled inner object as text>}, styled, UTF-8.
std::string BuildVRPlayJson(const SVRText& vr, const std::string& devType, const std::wstring& playCommand);
