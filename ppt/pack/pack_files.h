// The file work of a pack that no presentation host takes part in: the copies
// a writer makes of each placed resource into its pack folder, the default
// pack name, and on the reader's side finding the pack's presentation and
// where each copy lies once extracted. Every host's writer and reader call
// these, so packs of one host read the same on the other.
#pragma once

#include <optional>
#include <string>

#include "ppt/pack/pack_format.h"
#include "ppt/pack/pack_job.h"
#include "platform/win/win_types.h"
#include "ppt/pack/pack_plan.h"

// The default pack path without its extension: text 141014 with its three
// "%s" filled by the drive, the folder and the base name; a text without
// exactly those three places gives the three joined.
std::wstring DefaultPackPath(const std::wstring& text, const SPackPathParts& presentation);

// The pack folder of a presentation file, named after its CRC-32 in
// lower-case hexadecimal, below the cloud cache's PPTTemp.
std::wstring PackFolderOf(const std::wstring& presentation);
// The start of every writer: the presentation's path split as the format has
// it, and its pack folder emptied and made again; nothing (logged) when the
// path cannot be split.
std::optional<SPackPathParts> StartPackFolder(const std::wstring& presentation, std::wstring& packFolder);
// The folder a pack is extracted into, named after the pack's MD5.
std::wstring UnpackFolderOf(const std::string& digest);
// The start of every reader: the pack's MD5 (empty when it cannot be read) with
// its extraction folder; nothing (logged) when the path cannot be split.
std::optional<std::string> StartUnpackFolder(const std::wstring& packPath, std::wstring& folder);
// The job's output path, or the default pack path (text 141014) with ".zvpx".
std::wstring PackFileOf(const PackJob& job, const SPackPathParts& presentation);

// The first "*.apk" file in the folder of the VR file, in sorted order; empty without one.
std::wstring FindPackageBeside(const std::wstring& file);

// Copies placed resources into one pack folder. A missing source file is
// skipped and logged; a source that exists but cannot be copied is recorded
// as the job's failed file and in its list.
class CPackCopier {
 public:
  CPackCopier(std::wstring packFolder, PackJob& job) : m_packFolder(std::move(packFolder)), m_job(job) {}
  // false once a copy failed (result 50).
  bool Copy(const SPackedResource& resource, int slideNumber);

 private:
  bool CopyFile(const std::wstring& source, const std::wstring& entry);
  bool Fail(const std::wstring& path);

  std::wstring m_packFolder;
  PackJob& m_job;
};

// The last steps of a pack once its presentation is saved into the pack
// folder: the zip helper writes the pack file (the job's result path on
// success) and the folder goes; the cancel flag is read before and after.
int ZipPackFolder(HWND notify, PackJob& job, const SPackPathParts& presentation, const std::wstring& packFolder);

// The presentation at the root of an extracted pack, a ".pptxx" or ".pptt"
// of older writers renamed to ".pptx" or ".ppt" first; empty without one.
std::wstring TakePackPresentation(const std::wstring& folder);
// Where an unpacked presentation is saved: itself when it names ".pptx", else
// up to its last ".ppt" (the whole path without one) followed by ".pptx".
std::wstring UnpackedPresentationTarget(const std::wstring& presentation);
// The copy's path in the extracted folder; a repeated name falls back to the
// plain one when the pack holds only that (packs of older writers).
std::wstring UnpackedEntryPath(const std::wstring& folder, const SPackedResource& resource);
// The document's file lies inside the extracted folder.
bool IsInsideFolder(const std::wstring& path, const std::wstring& folder);
