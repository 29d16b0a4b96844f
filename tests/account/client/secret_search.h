// The search for credentials left in the clear: every file below a folder
// (the program folder, the registry, the temporary folder) and the captured
// standard error, each secret looked for as UTF-8 and as UTF-16LE.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/text/string_convert.h"

namespace orva::test {

inline std::string Utf16Le(const std::string& utf8) {
  std::string bytes;
  for (char16_t unit : WideToUtf16(Utf8ToWide(utf8))) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct SPlace {
  std::string where;
  std::string content;
};

inline std::vector<SPlace> PlacesBelow(const std::filesystem::path& root, const std::string& stderrText) {
  std::vector<SPlace> places{{"stderr", stderrText}};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) places.push_back({entry.path().string(), ReadAll(entry.path())});
  }
  return places;
}

// "<place> holds <secret>" for each find; empty when nothing is found.
inline std::vector<std::string> FindSecrets(const std::vector<SPlace>& places, const std::set<std::string>& secrets) {
  std::vector<std::string> found;
  for (const SPlace& place : places) {
    for (const std::string& secret : secrets) {
      if (secret.empty()) continue;
      if (place.content.find(secret) != std::string::npos || place.content.find(Utf16Le(secret)) != std::string::npos) {
        found.push_back(place.where + " holds " + secret);
      }
    }
  }
  return found;
}

}  // namespace orva::test
