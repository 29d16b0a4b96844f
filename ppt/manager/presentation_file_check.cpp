#include "ppt/manager/presentation_file_check.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "core/text/program_paths.h"
#include "platform/pptcom/document_file.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kZipStart("PK\x03\x04", 4);
constexpr std::string_view kZipEnd("PK\x05\x06", 4);
constexpr std::string_view kCompoundStart("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// The zip's closing record is 22 bytes and may be followed by a comment of up to 64 KiB.
constexpr std::streamoff kZipTail = 22 + 0xFFFF;
constexpr size_t kZipEndRecord = 22;
constexpr size_t kListSizeAt = 12;
constexpr size_t kListStartAt = 16;
constexpr uint32_t kLongestList = 16 << 20;
// An OpenDocument file starts with its type, stored as its first entry.
constexpr size_t kZipHead = 128;
constexpr std::string_view kOpenDocumentType("application/vnd.oasis.opendocument.presentation");
constexpr std::string_view kOpenXmlSlides("ppt/presentation.xml");
constexpr size_t kLongestLock = 4096;
constexpr size_t kLockSystemUser = 1;
constexpr size_t kLockMachine = 2;

std::string ReadAt(std::ifstream& in, std::streamoff from, size_t count) {
  std::string bytes(count, '\0');
  in.clear();
  in.seekg(from);
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

bool StartsWith(const std::string& bytes, std::string_view start) { return bytes.rfind(start, 0) == 0; }

uint32_t Little32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A zip cut short has lost its closing record, which the reader needs first;
// a whole one is a presentation when its list of entries holds the slides'
// part (Office Open XML) or its first entry names the presentation type
// (OpenDocument), so that a text document or an archive is not opened in
// the office's other programs.
int ZipProblem(std::ifstream& in, std::uintmax_t size) {
  const std::streamoff tail = std::min<std::streamoff>(static_cast<std::streamoff>(size), kZipTail);
  const std::string end = ReadAt(in, static_cast<std::streamoff>(size) - tail, static_cast<size_t>(tail));
  const size_t record = end.rfind(kZipEnd);
  if (record == std::string::npos || end.size() - record < kZipEndRecord) return open_problem::kDamaged;
  if (ReadAt(in, 0, kZipHead).find(kOpenDocumentType) != std::string::npos) return open_problem::kNone;
  const uint32_t listSize = Little32(end, record + kListSizeAt);
  const uint32_t listStart = Little32(end, record + kListStartAt);
  if (listSize > kLongestList || static_cast<std::uintmax_t>(listStart) + listSize > size) return open_problem::kDamaged;
  const std::string list = ReadAt(in, listStart, listSize);
  return list.find(kOpenXmlSlides) != std::string::npos ? open_problem::kNone : open_problem::kNotAPresentation;
}

// The office's lock beside the file: its fields are separated by "," and
// ended by ";", with "\" escaping either.
std::vector<std::string> LockFields(const fs::path& file) {
  std::ifstream in(file.parent_path() / (".~lock." + file.filename().string() + "#"), std::ios::binary);
  if (!in) return {};
  std::string text(kLongestLock, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < text.size() && text[i] != ';'; ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      fields.back() += text[++i];
    } else if (text[i] == ',') {
      fields.emplace_back();
    } else {
      fields.back() += text[i];
    }
  }
  return fields;
}

std::string SystemUser() {
  const passwd* user = getpwuid(getuid());
  return user ? user->pw_name : "";
}

std::string Machine() {
  std::array<char, 256> name{};
  return gethostname(name.data(), name.size() - 1) == 0 ? name.data() : "";
}

// A lock of this user on this machine is the office's own, which it clears or takes back itself.
bool LockedByOther(const fs::path& file) {
  const std::vector<std::string> fields = LockFields(file);
  if (fields.size() <= kLockMachine) return false;
  return fields[kLockSystemUser] != SystemUser() || fields[kLockMachine] != Machine();
}

int ContentProblem(const std::wstring& path, std::ifstream& in, std::uintmax_t size, int hostMode) {
  const std::string start = ReadAt(in, 0, kCompoundStart.size());
  const bool zip = StartsWith(start, kZipStart);
  const bool office = zip || StartsWith(start, kCompoundStart);
  if (hostMode == 0) {
    // The in-memory host's own documents are JSON objects, which it reads here
    // as it would open them, so one cut short is refused before anything closes.
    if (office) return open_problem::kNeedsOfficeSuite;
    if (!StartsWith(start, "{")) return open_problem::kNotAPresentation;
    return PowerPoint::IsOpenableDocumentFile(path) ? open_problem::kNone : open_problem::kDamaged;
  }
  if (!office) return open_problem::kNotAPresentation;
  return zip ? ZipProblem(in, size) : open_problem::kNone;
}

}  // namespace

int FindOpenProblem(const std::wstring& path, int hostMode) {
  const fs::path file = ToFsPath(path);
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return open_problem::kMissing;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return open_problem::kUnreadable;
  if (size == 0) return open_problem::kEmpty;
  std::ifstream in(file, std::ios::binary);
  if (!in) return open_problem::kUnreadable;
  if (hostMode != 0 && LockedByOther(file)) return open_problem::kLockedByOther;
  return ContentProblem(path, in, size, hostMode);
}
