// Paths of the program folder and of what ships in it.
//
// The program folder is the folder of the running executable, or ORVASHOW_HOME
// when that is set (tests always set it). Paths are wide strings in the native
// form; the relative parts that the program writes in Windows form
// ("Setting\Config.ini") are mapped with ProgramPath or JoinPath, so no caller
// ever writes a separator of its own. Nothing here creates or checks a file.
#pragma once

#include <filesystem>
#include <string>

inline constexpr wchar_t kPathSeparator = L'/';

// The relative part with every backslash or slash turned into the native separator.
std::wstring NativeRelativePath(const std::wstring& windowsForm);

// base + separator + relative part (Windows or native form); an empty base gives
// the relative part alone, an absolute part replaces the base.
std::wstring JoinPath(const std::wstring& base, const std::wstring& relative);

// A path under the program folder: ProgramPath(L"Setting\\Config.ini") or
// ProgramPath(L"Setting", L"Config.ini").
std::wstring ProgramPath(const std::wstring& relative);
std::wstring ProgramPath(const std::wstring& folder, const std::wstring& name);

// Wide paths to and from the file system's own form (UTF-8 bytes).
std::filesystem::path ToFsPath(const std::wstring& path);
std::wstring FromFsPath(const std::filesystem::path& path);

std::wstring GetAppDirectory();           // no closing separator
std::wstring GetAppDirectoryWithSlash();  // with a closing separator
std::wstring GetSettingDirectory();       // ...Setting
std::wstring GetSkinDirectory();          // ...Skins + separator
std::wstring GetPlayerIndexPath();        // ...Package\nodejs\app\player\index.html
std::wstring GetPlayerConfigDirectory();  // ...Package\nodejs\app\player\configuration + separator
std::wstring GetUnzipToolPath();          // ...bin\Unpaxo
std::wstring GetLessoriaExePath();        // ...bin\Lessoria\Lessoria
std::wstring GetLessoriaDirectory();      // ...bin\Lessoria
std::wstring GetPanovueDirectory();       // ...bin\Panovue
