// The blackboard's template catalogue, bin\Config\blackboard\template.txt: a
// JSON array of objects, one per template, each with its tile image ("res",
// under the skin folder), its list icon ("icon", a name under
// ScreenTool\blackboard), its title, its tile layout and the net id phones
// name it by. A key of another JSON type than its own is ignored, as is a
// "res" or "icon" that would lead out of the skin folder; a file that is not
// a JSON array gives no templates.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

struct STemplateEntry {
  int marginLeft = 0;
  int marginTop = 0;
  int marginRight = 0;
  int marginBottom = 0;
  int gapX = 0;
  int gapY = 0;
  std::wstring icon;
  std::wstring name;
  std::wstring res;
  int rows = 0;
  int columns = 0;
  int netId = 0;
};

std::wstring TemplateCatalogueFolder();
std::vector<STemplateEntry> ReadTemplateCatalogue(const std::wstring& path);
STemplateEntry ParseTemplateEntry(const Json::Value& object);

// "l,t,r,b" or "x,y": decimal integers, each read one character after the
// end of the previous one; what is missing reads 0.
std::vector<int> ParseTemplateNumbers(const std::string& text, size_t count);
