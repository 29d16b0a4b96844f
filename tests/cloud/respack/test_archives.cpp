#include "tests/cloud/respack/test_archives.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

constexpr unsigned long kMadeByUnix = 3 << 8 | 20;

// A hundred directory records over one local entry of zeros: each unfolds the same data again.
std::string SharedDataBomb() {
  CRawZip zip;
  const size_t zeros = zip.Add({"zeros.bin", std::string(1u << 20, '\0'), true});
  for (int record = 0; record < 100; ++record) zip.Record(zeros, "zeros" + std::to_string(record) + ".bin");
  return zip.Finish();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string MakeZip(const std::string& folder, const std::vector<SArchiveEntry>& entries) {
  const std::string path = folder + "/made.zip";
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (const SArchiveEntry& entry : entries) {
    zip_fileinfo info{};
    info.external_fa = entry.unixMode << 16;
    zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                            kMadeByUnix, 1 << 11, 0);
    zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  std::string bytes = ReadAll(path);
  std::filesystem::remove(path);
  return bytes;
}

std::vector<SHostileArchive> HostileArchives(const std::string& folder) {
  const std::string whole = MakeZip(folder, {{"ok.txt", "fine"}, {"note.txt", std::string(4000, 'n')}});
  std::string badCrc = MakeZip(folder, {{"stored.txt", "abcdefgh"}});
  // Deflated "abcdefgh" is not plain text: flip a byte of the data after the first local header's name.
  badCrc[30 + 10 + 2] ^= 0x55;
  return {
      {"a parent step", MakeZip(folder, {{"../escape.txt", "x"}})},
      {"a parent step deep inside", MakeZip(folder, {{"a/../../escape.txt", "x"}})},
      {"an absolute name", MakeZip(folder, {{"/tmp/orva-absolute.txt", "x"}})},
      {"a drive name", MakeZip(folder, {{"C:/escape.txt", "x"}})},
      {"a step hidden behind backslashes", MakeZip(folder, {{"a\\..\\..\\escape.txt", "x"}})},
      {"a symbolic link", MakeZip(folder, {{"ok.txt", "fine"}, {"link", "/etc/passwd", 0120777}})},
      {"a device", MakeZip(folder, {{"dev", "", 0020644}})},
      {"an inflation bomb", SharedDataBomb()},
      {"a cut-off archive", whole.substr(0, whole.size() / 2)},
      {"a bad CRC", badCrc},
      {"no zip at all", std::string("this is not an archive, only text")},
  };
}

}  // namespace orva::test
