#include "app/tools/zip_helper.h"

#include "app/tools/helper_programs.h"
#include "core/text/program_paths.h"

namespace {

int RunZipHelper(const wchar_t* verb, const std::wstring& archivePath, const std::wstring& path) {
  return static_cast<int>(RunHelperAndWait(GetUnzipToolPath(), {verb, archivePath, path}));
}

}  // namespace

int ZipFolderByHelper(const std::wstring& archivePath, const std::wstring& sourcePattern) {
  return RunZipHelper(L"pptzip", archivePath, sourcePattern);
}

int UnzipByHelper(const std::wstring& archivePath, const std::wstring& targetFolder) {
  return RunZipHelper(L"pptunzip", archivePath, targetFolder);
}
