/*
 * Checks skin XML and language tables straight from disk, without opening a window. Both skin
 * checks walk the folder and descend each element tree recursively. The text check compares
 * attributes with the tables it has read and builds its own list, while the image check loads
 * pictures and then collects what the toolkit's shared miss list recorded. That list is global, so
 * an image check discards misses gathered before it. The remaining helpers make a copy of the
 * shipped files and alter it, so that tests can prove a fault is found.
 */
#include "tests/resources/shipped_files.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/dui/image_description.h"
#include "platform/dui/resource_misses.h"
#include "platform/dui/skin_resources.h"
#include "platform/win/native_path.h"
#include "platform/win/utf8.h"
#include "tests/support/program_folder.h"

namespace orva::test {

namespace {

// The length test comes first because the unsigned subtraction would wrap around for a text
// shorter than the tail.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Each image an attribute of the element or of an element inside it names.
void LoadNamedImages(const TiXmlElement& element, const std::filesystem::path& skins,
                     DuiLib::CSkinResources& resources) {
  for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
    if (!EndsWith(attribute->Name(), "image")) continue;
    // A value that is no valid image description is passed over without a miss.
    std::optional<DuiLib::TDrawInfo> image = DuiLib::ParseImageDescription(orva::win::FromUtf8(attribute->Value()));
    // Joining with "" adds the trailing separator, so the file name can be appended as plain text.
    // The loaded image is not used: a failed load shows up in the miss list.
    if (image) resources.Image(image->sFile, orva::win::NativePath((skins / "").wstring() + image->sFile));
  }
  for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    LoadNamedImages(*child, skins, resources);
  }
}

constexpr const char* kTextAttributes[] = {"text", "tooltip", "tiptext"};

// Punctuation, digits and the symbol blocks (arrows, shapes, dingbats): what a
// glyph button shows in every language alike.
bool IsMark(wchar_t c) {
  // isalpha is asked only about ASCII, where the cast keeps its argument valid. Spaces pass too,
  // so an arrow followed by " 12" is a mark, while a Chinese character lies outside these ranges
  // and is not.
  return (c < 0x80 && !std::isalpha(static_cast<unsigned char>(c))) || c == L'\u00D7' || c == L'\u00AB' ||
         c == L'\u00BB' || (c >= 0x2000 && c <= 0x2BFF);
}

// The id of a "%[id]" value, or nothing.
std::optional<int> NamedId(const std::wstring& value) {
  // Four characters is the shortest form, as in "%[4]"; "%[]" has no id.
  if (value.size() < 4 || !value.starts_with(L"%[") || !value.ends_with(L"]")) return std::nullopt;
  // Drops the two opening characters and the closing one: "%[172002]" has 9 characters, so 6 are
  // taken from position 2.
  const std::wstring digits = value.substr(2, value.size() - 3);
  // Nine digits at most always fit an int, so stoi cannot overflow.
  if (digits.find_first_not_of(L"0123456789") != std::wstring::npos || digits.size() > 9) return std::nullopt;
  return std::stoi(digits);
}

void CollectTextFaults(const TiXmlElement& element, const std::wstring& skin,
                       const std::vector<std::map<int, std::wstring>>& tables, std::vector<std::wstring>& faults) {
  for (const char* name : kTextAttributes) {
    const char* raw = element.Attribute(name);
    if (!raw) continue;
    const std::wstring value = orva::win::FromUtf8(raw);
    const std::optional<int> id = NamedId(value);
    // An id must be in all tables, so one language lacking it is enough for a fault. An empty
    // value passes, as all_of holds for no characters; a malformed id such as "%[abc]" is judged
    // as plain text and fails on its letters.
    const bool fault = id ? !std::all_of(tables.begin(), tables.end(), [&](const auto& t) { return t.contains(*id); })
                          : !std::all_of(value.begin(), value.end(), IsMark);
    if (fault) faults.push_back(skin + L": " + value);
  }
  for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    CollectTextFaults(*child, skin, tables, faults);
  }
}

}  // namespace

std::vector<std::wstring> SkinTextFaults(const std::filesystem::path& folder) {
  std::vector<std::map<int, std::wstring>> tables;
  for (const wchar_t* language : kShippedLanguages) {
    tables.push_back(ReadLanguageTable(folder / "language" / (std::wstring(language) + L".lang")));
  }
  std::vector<std::wstring> faults;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "Skins")) {
    if (entry.path().extension() != ".xml") continue;
    TiXmlDocument document;
    const std::wstring skin = std::filesystem::relative(entry.path(), folder / "Skins").wstring();
    // A document without a root element is treated like one that fails to load, and the walk goes
    // on to the other skins.
    if (!document.LoadFile(entry.path().string().c_str()) || !document.RootElement()) {
      faults.push_back(skin + L": does not parse");
      continue;
    }
    CollectTextFaults(*document.RootElement(), skin, tables, faults);
  }
  return faults;
}

std::vector<std::wstring> MissesOf(const std::wstring& kind) {
  std::vector<std::wstring> misses;
  for (const std::wstring& miss : DuiLib::CResourceMisses::List()) {
    if (miss.starts_with(kind)) misses.push_back(miss);
  }
  return misses;
}

std::string Listed(const std::vector<std::wstring>& misses) {
  std::string text;
  for (const std::wstring& miss : misses) text += orva::win::ToUtf8(miss) + "\n";
  return text;
}

std::vector<std::wstring> SkinImageMisses(const std::filesystem::path& folder) {
  // Without this, misses from earlier windows or an earlier call would be returned as well.
  DuiLib::CResourceMisses::Clear();
  const std::filesystem::path skins = folder / "Skins";
  DuiLib::CSkinResources resources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(skins)) {
    if (entry.path().extension() != ".xml") continue;
    TiXmlDocument document;
    if (!document.LoadFile(entry.path().string().c_str()) || !document.RootElement()) {
      // The text has to begin with "image " for MissesOf to pick it up at the end.
      DuiLib::CResourceMisses::Report(L"image skin that does not parse: " + entry.path().wstring());
      continue;
    }
    LoadNamedImages(*document.RootElement(), skins, resources);
  }
  return MissesOf(L"image ");
}

std::map<int, std::wstring> ReadLanguageTable(const std::filesystem::path& table) {
  std::map<int, std::wstring> entries;
  std::ifstream in(table);
  for (std::string line; std::getline(in, line);) {
    // The first '=' divides the line, so the text itself may contain more of them.
    const size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    // A repeated id keeps the text of its later line. The part before '=' must start with a
    // number, otherwise stoi throws.
    entries[std::stoi(line.substr(0, eq))] = orva::win::FromUtf8(line.substr(eq + 1));
  }
  return entries;
}

std::vector<std::wstring> DirectivesOf(const std::wstring& text) {
  std::vector<std::wstring> directives;
  // Steps over both characters, so the second half of "%%" never starts a directive: "100%% of %d"
  // gives only "%d". Two characters are kept, so "%02d" is listed as "%0".
  for (size_t at = text.find(L'%'); at != std::wstring::npos; at = text.find(L'%', at + 2)) {
    if (text.compare(at, 2, L"%%") != 0) directives.push_back(text.substr(at, 2));
  }
  return directives;
}

void CopyShippedFiles(const std::filesystem::path& to) {
  const std::filesystem::path run = RunFolder();
  std::filesystem::create_directories(to);
  for (const char* folder : {"Skins", "language"}) {
    // Throws if a file is already at the target, so the destination must not hold an earlier copy.
    std::filesystem::copy(run / folder, to / folder, std::filesystem::copy_options::recursive);
  }
}

void RemoveTextLine(const std::filesystem::path& table, int id) {
  std::ifstream in(table);
  std::ostringstream kept;
  // The '=' belongs to the prefix so that removing id 12 leaves the line "123=" alone.
  const std::string prefix = std::to_string(id) + "=";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(prefix)) kept << line << '\n';
  }
  // The same file is rewritten next, so reading must be finished and the file closed before it is
  // truncated.
  in.close();
  // The temporary stream closes at the end of this statement, so the table is written out when the
  // function returns.
  std::ofstream(table, std::ios::trunc) << kept.str();
}

}  // namespace orva::test
