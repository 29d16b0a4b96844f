// Where a downloaded package's content lies and what in it may be put on a
// slide. The package unpacks next to its file, into the folder named like the
// file without its extension. What a package names is outside input: a program
// or video is a regular file right inside that folder (never a link out of
// it), its name holds no field separator or control character, and when
// several match the first by sorted name wins, so one package always gives the
// same file. Nothing here starts a program or makes one executable.
#pragma once

#include <optional>
#include <string>

// The file's path without its extension; a name without one unpacks beside it, into "<name>.content".
std::wstring PackageFolderOf(const std::wstring& file);
// The name of the first matching file in the folder, its extension (".exe") compared without case.
std::optional<std::wstring> FindPackageFile(const std::wstring& folder, const std::wstring& extension);
// The name of the first sub-folder of the folder by sorted name (a real folder, not a link).
std::optional<std::wstring> FindPackageFolder(const std::wstring& folder);
// Whether the file matches the MD5 the list gave, when the list gave one (32 hex digits); other texts
// (a last-update time, nothing) check nothing.
bool MatchesListedMd5(const std::wstring& file, const std::wstring& md5);
// A text field of a descriptor ("a|b|c"): the separator and control characters become blanks.
std::wstring DescriptorField(const std::wstring& text);
// Whether the text holds a control character (below blank, or DEL).
bool HasControlCharacter(const std::wstring& text);
// A file named by a catalogue or a package, inside `folder`: empty for an
// absolute name, a drive, a ".." step or a control character.
std::wstring FileInsideFolder(const std::wstring& folder, const std::wstring& name);
