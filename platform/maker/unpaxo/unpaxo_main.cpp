// The zip helper program: "Unpaxo pptzip <archive> <folder>/*" packs the
// folder's contents, "Unpaxo pptunzip <archive> <folder>" extracts into the
// folder. Exit code 0 on success, else the reason's code and one line on
// standard error. The extraction bounds come from the program folder (the
// folder above bin/, or ORVASHOW_HOME when set).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/maker/unpaxo/archive_limits.h"
#include "platform/maker/unpaxo/folder_packer.h"
#include "platform/maker/unpaxo/folder_unpacker.h"
#include "platform/maker/unpaxo/unpaxo_codes.h"

namespace {

std::filesystem::path ProgramFolder() {
  const char* home = std::getenv("ORVASHOW_HOME");
  if (home != nullptr && *home != '\0') return home;
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}

int Run(int argc, char** argv, std::string& error) {
  using namespace orva::unpaxo;
  if (argc != 4) return kUnpaxoUsage;
  const std::string verb = argv[1];
  if (verb == "pptzip") return PackFolder(argv[2], argv[3], error);
  if (verb == "pptunzip") return UnpackArchiveFile(argv[2], argv[3], LoadArchiveLimits(ProgramFolder()), error);
  return kUnpaxoUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const int code = Run(argc, argv, error);
  if (code != 0) {
    std::fprintf(stderr, "Unpaxo: %s%s%s\n", orva::unpaxo::DescribeUnpaxoCode(code), error.empty() ? "" : ": ",
                 error.c_str());
  }
  return code;
}
