// What the trees need of the user-interface language: whether it is English
// (which decides between a category's title and its short name) and the texts
// of the language tables, which the skin layer loads and installs here.
#pragma once

#include <functional>
#include <string>

bool IsEnglishInterface();
std::wstring InterfaceText(int id);
void SetInterfaceTextSource(std::function<std::wstring(int)> source);
