/*
 * Asks the zip library whether an archive holds a presentation, loading the library into the
 * caller's holder when needed and looking the export up on each call.
 */
#include "app/tools/zip_library.h"

#include "core/text/program_paths.h"

namespace {

constexpr const wchar_t* kLibraryPath = L"bin\\Dirudodid.dll";
constexpr const wchar_t* kPresentationFilter = L"ppt|pptx";

using FindFunction = int (*)(const wchar_t*, const wchar_t*);

}  // namespace

bool LoadZipDllFind(SZipLibraryHolder& holder, const std::wstring& path) {
  // A failed load leaves loaded false, so the next call with the same holder tries again.
  if (!holder.loaded) {
    // The altered search path makes Windows look for the library's own dependencies in the
    // library's folder instead of the program's.
    holder.module = LoadLibraryEx(ProgramPath(kLibraryPath).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    holder.loaded = holder.module != nullptr;
  }
  if (!holder.loaded) {
    return false;
  }
  auto find = reinterpret_cast<FindFunction>(GetProcAddress(holder.module, "PPTFind"));
  // The export answers 0 for a match, hence the comparison; a missing export gives false.
  return find && find(path.c_str(), kPresentationFilter) == 0;
}

bool HasPresentationInPack(const std::wstring& path) {
  SZipLibraryHolder holder;
  return LoadZipDllFind(holder, path);
}
