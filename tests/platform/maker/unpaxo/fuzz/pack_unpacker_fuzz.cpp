// Feeds arbitrary bytes, as a pack, to the zip helper's unpack routine with
// small bounds. Any crash, leak or undefined behaviour is a fault, and so is
// anything written outside the scratch folder or a refused archive that
// leaves a target behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/maker/unpaxo/folder_unpacker.h"
#include "platform/maker/unpaxo/unpaxo_codes.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Scratch() {
  static const fs::path scratch = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz-pack-unpacker-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    fs::create_directories(fs::path(pattern) / "inner");
    return fs::path(pattern) / "inner";
  }();
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orva::unpaxo::SArchiveLimits limits;
  limits.maxEntries = 64;
  limits.maxEntryBytes = 1 << 20;
  limits.maxTotalBytes = 4 << 20;
  const fs::path target = Scratch() / "target";
  std::string error;
  const int code = orva::unpaxo::UnpackArchiveBytes(
      std::string_view(reinterpret_cast<const char*>(data), size), target, limits, error);
  std::error_code ignored;
  const bool targetExists = fs::exists(target, ignored);
  if (code != orva::unpaxo::kUnpaxoOk && targetExists) std::abort();
  // Only the target (and nothing beside it) may be left in the scratch folder and its parent.
  size_t inner = 0;
  for (const auto& entry : fs::directory_iterator(Scratch(), ignored)) {
    (void)entry;
    ++inner;
  }
  size_t outer = 0;
  for (const auto& entry : fs::directory_iterator(Scratch().parent_path(), ignored)) {
    (void)entry;
    ++outer;
  }
  if (inner > (targetExists ? 1u : 0u) || outer != 1) std::abort();
  fs::remove_all(target, ignored);
  return 0;
}
