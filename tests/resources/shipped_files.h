// Reading the files the run folder ships as the windows read them: the
// misses the toolkit reported, every image the skins name, the language
// tables line by line, and a copy of the shipped files a test may damage.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orva::test {

// The languages the run folder ships tables for; every window is checked in each.
inline constexpr const wchar_t* kShippedLanguages[] = {L"zh_CN", L"en_US"};

// The misses reported since the last DuiLib::CResourceMisses::Clear whose
// names begin with `kind` ("text ", "image ").
std::vector<std::wstring> MissesOf(const std::wstring& kind);
// The misses joined one a line, for a failure message.
std::string Listed(const std::vector<std::wstring>& misses);

// Loads every image that an attribute of a skin under folder/Skins names (the
// attributes ending in "image"), as a window loads it, and returns the image
// misses; the skins that do not parse are named as misses too.
std::vector<std::wstring> SkinImageMisses(const std::filesystem::path& folder);

// The texts the skins under folder/Skins show (the attributes "text",
// "tooltip" and "tiptext") that are neither a language text named by its id,
// "%[id]", that every shipped table holds, nor a mark without words (a close
// cross, an arrow, a digit); each as "<skin>: <value>".
std::vector<std::wstring> SkinTextFaults(const std::filesystem::path& folder);

// The entries of one language table, by id.
std::map<int, std::wstring> ReadLanguageTable(const std::filesystem::path& table);
// The text's directives in order ("%s", "%d", any other), "%%" left out.
std::vector<std::wstring> DirectivesOf(const std::wstring& text);

// Copies the shipped Skins and language folders of the run folder into `to`.
void CopyShippedFiles(const std::filesystem::path& to);
// Removes the line of that id from a copied table.
void RemoveTextLine(const std::filesystem::path& table, int id);

}  // namespace orva::test
