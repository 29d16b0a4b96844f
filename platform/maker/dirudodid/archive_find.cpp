// "PPTFind"(archive, filter): whether a zip archive holds a file at its top
// whose extension is one of the filter's ("ppt|pptx", compared without regard to
// case). Only the central directory is read; nothing is extracted.
//   0  such an entry exists
//   1  the archive holds none
//   2  the archive cannot be opened or is not a zip
//   3  an argument is missing
#include <unzip.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/utf8.h"

namespace {

constexpr int kFound = 0;
constexpr int kNotFound = 1;
constexpr int kNotAnArchive = 2;
constexpr int kBadArgument = 3;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

// ".ppt", ".pptx" for "ppt|pptx"; empty parts are skipped.
std::vector<std::string> Endings(const wchar_t* filter) {
  std::vector<std::string> endings;
  std::string text = Lower(orva::win::ToUtf8(filter));
  size_t start = 0;
  while (start <= text.size()) {
    size_t bar = text.find('|', start);
    std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (!part.empty()) {
      endings.push_back("." + part);
    }
    if (bar == std::string::npos) {
      break;
    }
    start = bar + 1;
  }
  return endings;
}

// Only a presentation at the top of the archive counts: that is the one an unpack opens.
bool HasEnding(const std::string& name, const std::vector<std::string>& endings) {
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
    return false;  // a folder, or an entry inside one
  }
  std::string lower = Lower(name);
  return std::any_of(endings.begin(), endings.end(), [&](const std::string& ending) {
    return lower.size() > ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
  });
}

int FindInArchive(unzFile archive, const std::vector<std::string>& endings) {
  for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
    unz_file_info info;
    char name[4096];
    if (unzGetCurrentFileInfo(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      return kNotAnArchive;
    }
    if (info.size_filename < sizeof name && HasEnding(std::string(name, info.size_filename), endings)) {
      return kFound;
    }
  }
  return kNotFound;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int PPTFind(const wchar_t* archivePath, const wchar_t* filter) {
  if (archivePath == nullptr || filter == nullptr) {
    return kBadArgument;
  }
  std::vector<std::string> endings = Endings(filter);
  if (endings.empty()) {
    return kBadArgument;
  }
  unzFile archive = unzOpen64(orva::win::ToUtf8(archivePath).c_str());
  if (archive == nullptr) {
    return kNotAnArchive;
  }
  int result = FindInArchive(archive, endings);
  unzClose(archive);
  return result;
}
