// The add-on module lists: the built-in default list and the installed list
// bin\Config\ModuleDownload\ModuleDownloadMgr.dat, both JSON arrays of module
// records whose members are each optional.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/settings/module_record.h"

// The built-in list's text: one record for the program itself, whose update
// host is the given setting.
std::string BuiltInModuleListText(const std::wstring& incrementHost);

// Records of the built-in list (Enable/Restart: "true" in any case).
std::vector<SModuleRecord> ParseBuiltInModules(const std::string& jsonText);
// Records of the installed list; an integer Description becomes the language
// text of that id.
std::vector<SModuleRecord> ReadInstalledModules(const std::wstring& path,
                                                const std::function<std::wstring(int)>& languageText);

// The first record whose name equals name without regard to letter case.
const SModuleRecord* FindModuleRecord(const std::vector<SModuleRecord>& modules, const std::wstring& name);
