#include "misc/update/version_text.h"

#include <cstdio>
#include <fstream>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/maker/updater/update_manifest.h"

namespace {

constexpr size_t kVersionFileBytes = 31;
constexpr size_t kAnswerMaxBytes = 64;

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

SVersion4 ReadInstalledVersion(const std::wstring& versionFile) {
  SVersion4 version{};
  std::ifstream file(ToFsPath(versionFile), std::ios::binary);
  char text[kVersionFileBytes + 1] = {};
  if (file) file.read(text, kVersionFileBytes);
  std::sscanf(text, "%d.%d.%d.%d", &version[0], &version[1], &version[2], &version[3]);
  return version;
}

std::optional<SVersion4> ParseOfferedVersion(const std::string& answer) {
  if (answer.size() > kAnswerMaxBytes) return std::nullopt;
  const std::string text = Trimmed(answer);
  if (!IsFourNumberVersion(AnsiToWide(text))) return std::nullopt;
  SVersion4 version{};
  std::sscanf(text.c_str(), "%d.%d.%d.%d", &version[0], &version[1], &version[2], &version[3]);
  return version;
}
