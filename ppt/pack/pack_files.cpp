/*
 * Does the file work on both sides of a pack. A writer starts with StartPackFolder, lets
 * CPackCopier fill the folder resource by resource, and ends with ZipPackFolder, which turns the
 * folder into the pack file. A reader gets its extraction folder from StartUnpackFolder, then
 * finds the presentation and each copy in it once the pack is extracted. The two sides share no
 * state but the entry names, which are relative to the pack or extraction folder.
 */
#include "ppt/pack/pack_files.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <filesystem>
#include <vector>

#include "app/tools/zip_helper.h"
#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "ppt/pack/pack_progress.h"
#include "ppt/pack/pack_results.h"

namespace {

constexpr wchar_t kPlace[] = L"%s";
constexpr int kDefaultPackText = 141014;

bool EndsWith(const std::wstring& text, const std::wstring& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A name merely holding ".ppt" ("x.ppt.exe") is no presentation: only these
// extensions are, in any case, and lock files of an office never.
std::wstring PresentationNameIn(const std::wstring& folder) {
  static const wchar_t* const kExtensions[] = {L".ppt", L".pptx", L".pptxx", L".pptt"};
  std::vector<std::wstring> names;
  // With the error code, a folder that cannot be opened gives no entries instead of an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(NativeRelativePath(folder)), error)) {
    if (entry.is_regular_file(error)) names.push_back(FromFsPath(entry.path().filename()));
  }
  // The directory's own order is not fixed; sorting makes the choice the same each time when
  // several presentations lie there.
  std::sort(names.begin(), names.end());
  for (const std::wstring& name : names) {
    if (name.find(L"~$") != std::wstring::npos || name.find(L".~lock") != std::wstring::npos) continue;
    const std::wstring lower = FoldPackCase(name);
    for (const wchar_t* extension : kExtensions) {
      // The name must be longer than the extension, so a file called just ".ppt" does not count.
      if (lower.size() > std::wcslen(extension) && EndsWith(lower, extension)) return name;
    }
  }
  return std::wstring();
}

}  // namespace

// With drive "D:", folder "\a\" and base "b", the text "%s%s%s_pack" gives "D:\a\b_pack". A
// percent sign that does not start "%s", or a count other than three, gives "D:\a\b".
std::wstring DefaultPackPath(const std::wstring& text, const SPackPathParts& presentation) {
  const std::wstring values[] = {presentation.drive, presentation.folder, presentation.base};
  size_t places = 0;
  for (size_t at = text.find(L'%'); at != std::wstring::npos; at = text.find(L'%', at + 1)) {
    if (text.compare(at, 2, kPlace) != 0) return values[0] + values[1] + values[2];
    ++places;
  }
  if (places != 3) return values[0] + values[1] + values[2];
  std::wstring path;
  size_t start = 0;
  for (const std::wstring& value : values) {
    // Cannot miss, as three places were counted above. The search runs over the text and not over
    // the path being built, so a "%s" inside a folder name is left as it is.
    const size_t at = text.find(kPlace, start);
    path += text.substr(start, at - start) + value;
    start = at + 2;
  }
  return path + text.substr(start);
}

// The name depends on the file's content and not on its path, so packing an unchanged presentation
// again meets the same folder. That is why StartPackFolder empties it first.
std::wstring PackFolderOf(const std::wstring& presentation) {
  wchar_t crc[16];
  std::swprintf(crc, 16, L"%x", GetFileCrc32(presentation));
  return JoinPath(PackWorkFolder(), crc);
}

std::optional<SPackPathParts> StartPackFolder(const std::wstring& presentation, std::wstring& packFolder) {
  std::optional<SPackPathParts> parts = SplitPackPath(presentation);
  if (!parts) {
    LogPackLine(L"PackAllResource PackPath Format Error, Path:%s, error:%d", presentation, 0);
    return std::nullopt;
  }
  packFolder = PackFolderOf(presentation);
  // Leftovers of an earlier run would otherwise be zipped into the new pack. The path was split
  // before this, so a path that fails to split deletes nothing.
  DeleteFolder(packFolder);
  CreateDirectoryTree(packFolder);
  return parts;
}

std::wstring UnpackFolderOf(const std::string& digest) {
  return JoinPath(PackWorkFolder(), std::wstring(digest.begin(), digest.end()));
}

// Unlike StartPackFolder it neither empties nor creates the folder. An unreadable pack still gives
// a value, holding an empty digest, so a caller has to test both the optional and the text.
std::optional<std::string> StartUnpackFolder(const std::wstring& packPath, std::wstring& folder) {
  if (!SplitPackPath(packPath)) {
    LogPackLine(L"UnPackAllResource PackPath Format Error, Path:%s, error:0", packPath);
    return std::nullopt;
  }
  std::string digest = GetFileMd5(packPath);
  folder = UnpackFolderOf(digest);
  return digest;
}

std::wstring PackFileOf(const PackJob& job, const SPackPathParts& presentation) {
  // A path set by the job is used exactly as given; ".zvpx" is added to the default path only.
  if (!job.m_strTargetPath.empty()) return job.m_strTargetPath;
  return DefaultPackPath(DuiLib::CLanguage::GetText(kDefaultPackText).GetData(), presentation) + L".zvpx";
}

std::wstring FindPackageBeside(const std::wstring& file) {
  std::vector<std::wstring> packages;
  ListFilesInFolder(packages, GetFolderOfPath(file), L"apk");
  std::sort(packages.begin(), packages.end());
  return packages.empty() ? std::wstring() : packages.front();
}

// True means that packing may go on, not that something was copied: missing sources count as
// success. A resource is either one file, with a package beside it if it asks for one, or a whole
// folder.
bool CPackCopier::Copy(const SPackedResource& resource, int slideNumber) {
  if (!resource.folder) {
    if (!CopyFile(resource.source, resource.entry)) return false;
    if (!resource.withPackage) return true;
    const std::wstring package = FindPackageBeside(resource.source);
    // The package keeps its own file name and goes into the slide's VR folder. Having none is no
    // failure.
    return package.empty() ||
           CopyFile(package, SlideEntryFolder(EPackKind::VR, slideNumber) + L"\\" + GetFileNameFromPath(package));
  }
  if (!IsDirectoryPath(resource.source)) {
    // A web address names no folder here: nothing to copy, and no empty folder in the pack.
    LogPackLine(L"PackAllResource CopyFile Not Exist %s ", resource.source);
    return true;
  }
  const std::wstring destination = JoinPath(m_packFolder, resource.entry);
  CreateDirectories(destination);
  std::wstring failed;
  if (CopyFolder(resource.source, destination, failed)) return true;
  LogPackLine(L"PackAllResource CopyFile Failed,File %s,Errorid:%d", failed, errno);
  return Fail(failed);
}

bool CPackCopier::CopyFile(const std::wstring& source, const std::wstring& entry) {
  const std::wstring destination = JoinPath(m_packFolder, entry);
  CreateDirectories(destination);
  if (!FileExists(source)) {
    LogPackLine(L"PackAllResource CopyFile Not Exist %s ", source);
    return true;
  }
  // A folder found where a file was expected is not copied and ends as a failure below.
  if (!IsDirectoryPath(source) && CopyFileTo(source, destination, false)) return true;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PackAllResource CopyFile Failed,From %s to %s,Errorid:%d",
           source.c_str(), destination.c_str(), errno);
  return Fail(source);
}

// The single field holds the latest failure, the list all of them in order. The constant false
// lets callers fail and return in one statement.
bool CPackCopier::Fail(const std::wstring& path) {
  m_job.m_strFailedFile = path;
  m_job.m_vecFailedFiles.push_back(path);
  return false;
}

int ZipPackFolder(HWND notify, PackJob& job, const SPackPathParts& presentation, const std::wstring& packFolder) {
  if (job.m_bCancel) return kPackCancelled;
  ReportPackProgress(notify, job, kPackStateZipping);
  const std::wstring output = PackFileOf(job, presentation);
  // The output of an earlier run goes first, so the helper starts a new file.
  DeleteFileByPath(output);
  const int zipped = ZipFolderByHelper(output, packFolder + L"\\*");
  if (zipped != 0) {
    LogPackLine(L"PackAllResource ZipPackDir Fail, PackDir:%s, error:%d", packFolder, zipped);
    return kPackZipFailed;
  }
  // The job's path is set only after this test, so a set path means a finished pack. After a
  // cancel or a zip failure the pack folder stays; StartPackFolder clears it on the next run.
  if (job.m_bCancel) return kPackCancelled;
  DeleteFolder(packFolder);
  job.m_strPath = output;
  return kPackWritten;
}

std::wstring TakePackPresentation(const std::wstring& folder) {
  const std::wstring name = PresentationNameIn(folder);
  if (name.empty()) return std::wstring();
  LogPackLine(L"UnPackAllResource FindFirstFile Path:%s", name);
  const std::wstring path = JoinPath(folder, name);
  const std::wstring lower = FoldPackCase(name);
  if (!EndsWith(lower, L".pptxx") && !EndsWith(lower, L".pptt")) return path;
  // Dropping the last letter repairs both old endings: "a.pptxx" becomes "a.pptx" and "a.pptt"
  // becomes "a.ppt".
  const std::wstring moved = path.substr(0, path.size() - 1);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"UnPackAllResource MoveFileEx SrcFile:%s, DstFile:%s",
           path.c_str(), moved.c_str());
  // The old file is deleted only once its copy succeeded, and if either step fails the old path is
  // returned, which still names a file.
  if (!CopyFileTo(path, moved, false) || !DeleteFileByPath(path)) return path;
  LogPackLine(L"UnPackAllResource MoveFileEx success");
  return moved;
}

// "C:\w\a.ppt" gives "C:\w\a.pptx". The last ".ppt" is the one replaced, so an earlier one in a
// folder name stays.
std::wstring UnpackedPresentationTarget(const std::wstring& presentation) {
  if (presentation.find(L".pptx") != std::wstring::npos) return presentation;
  const size_t ppt = presentation.rfind(L".ppt");
  return (ppt == std::wstring::npos ? presentation : presentation.substr(0, ppt)) + L".pptx";
}

std::wstring UnpackedEntryPath(const std::wstring& folder, const SPackedResource& resource) {
  const std::wstring path = JoinPath(folder, resource.entry);
  const std::wstring plain = JoinPath(folder, resource.plainEntry);
  // The plain name is used only when it differs, the numbered copy is absent and the plain one
  // exists. Otherwise the expected path is returned, even if no file lies there.
  return resource.entry != resource.plainEntry && !FileExists(path) && FileExists(plain) ? plain : path;
}

bool IsInsideFolder(const std::wstring& path, const std::wstring& folder) {
  // The separator keeps sibling folders apart: "C:\w\ab\x" is not inside "C:\w\a". The folder must
  // therefore come without a trailing separator. The comparison is plain text and minds case.
  const std::wstring inside = folder + kPathSeparator;
  return path.compare(0, inside.size(), inside) == 0;
}
