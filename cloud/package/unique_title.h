// The courseware title a pack is committed under: the base title followed by
// "_打包文件", numbered "(n)" with the smallest free number when a courseware
// of the teacher's already takes the base; and the time stamp a retitle adds.
#pragma once

#include <ctime>
#include <string>
#include <vector>

std::wstring MakeUniqueTitle(const std::wstring& title, const std::vector<std::wstring>& existingTitles);
// "_%04d%02d%02d_%02d%02d%02d" of the time in UTC+8.
std::wstring PackTitleTimeStamp(std::time_t now);
