// The list of common fonts the program can fetch (bin\CommonFont\CommonFont.dat):
// 8-bit lines "file,font name,..." in the ANSI code page, each ended by a line
// feed. A font named on several lines keeps its files in line order, joined
// by commas; the first is the one downloaded.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Font name -> its files joined by commas, ordered by font name.
using CommonFontList = std::map<std::string, std::string>;

// Text after the last line feed, empty lines and lines of fewer than three
// fields are no entries; neither is a file name that is not one plain path
// component, since it is joined to the font folder. Nothing when the text
// holds no line at all.
std::optional<CommonFontList> ParseCommonFontList(const std::string& text);

std::vector<std::string> SplitFontFiles(const std::string& entry);
