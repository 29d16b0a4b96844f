/*
 * Runs the zip helper's unpack command and returns its exit code to the waiting caller.
 */
#include "app/tools/zip_helper.h"

#include "app/tools/helper_programs.h"
#include "core/text/program_paths.h"
#include "platform/win/command_line.h"

int UnzipByHelper(const std::wstring& archivePath, const std::wstring& targetFolder) {
  // Each path is quoted separately, so a folder such as "D:\My Files" stays one argument.
  const std::wstring arguments =
      L" pptunzip " + orva::win::QuoteArgument(archivePath) + L" " + orva::win::QuoteArgument(targetFolder);
  return static_cast<int>(RunHelperAndWait(GetUnzipToolPath(), arguments));
}
