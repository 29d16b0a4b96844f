// Files and folders as every subsystem uses them: tests, copies, folder
// trees, path pieces, whole-file reads and writes, folder copies and
// deletions, locked-file searches and listings. Paths may be written with
// backslashes or slashes; both separate components. Failure is reported by
// the result, never by an exception. No state: any thread may call.
#pragma once

#include <string>
#include <vector>

bool FileExists(const std::wstring& path);
bool IsDirectoryPath(const std::wstring& path);
bool DeleteFileByPath(const std::wstring& path);
bool CopyFileTo(const std::wstring& source, const std::wstring& destination, bool failIfExists);

// Creates every folder named before the last separator (the last part is a
// file name); true when they all exist afterwards.
bool CreateDirectories(const std::wstring& pathOfFile);
// The folder and its missing parents; true when it exists afterwards. Paths of
// three characters or fewer are refused.
bool CreateDirectoryTree(const std::wstring& path);

std::wstring GetFolderOfPath(const std::wstring& path);  // up to and including the last separator
std::wstring GetFileNameFromPath(const std::wstring& path);
std::wstring GetFileExtension(const std::wstring& path);  // without the dot
// "x/a.b.c" -> name "a" (at most 50 characters), extension "b.c"; outputs
// untouched when the path has no separator or its last part no dot.
void SplitFileNameAndExtension(const std::wstring& path, std::wstring& name, std::wstring& extension);

// Creates the folder, then replaces the file through a temporary one; false
// when it cannot be written.
bool WriteBinaryFile(const std::wstring& path, const void* data, size_t size);
// The whole file; empty when it cannot be read. Text mode changes nothing here.
std::string ReadWholeFile(const std::wstring& path, bool binary);

// Lower-case hex MD5 of the file's bytes; empty when it cannot be read.
std::string GetFileMd5(const std::wstring& path);

// Copies the tree's folders and regular files, never following a symbolic
// link (links, pipes and devices are left out); on the first failure names
// the path in failedPath and gives false (what was copied stays).
bool CopyFolder(const std::wstring& source, const std::wstring& destination, std::wstring& failedPath);
// Deletes the tree; paths shorter than 5 characters (after trimming) are refused.
bool DeleteFolder(const std::wstring& folder);
// Appends every regular file of the tree that cannot be opened for reading,
// walking no symbolic link (a folder copy leaves those out anyway).
void CollectUnreadableFiles(const std::wstring& folder, std::vector<std::wstring>& list);
void FindLockedFiles(const std::wstring& folder, std::vector<std::wstring>& list);
// The files (not folders) directly in folder whose extension (without dot)
// equals extension ignoring case; every file for an empty extension.
void ListFilesInFolder(std::vector<std::wstring>& list, const std::wstring& folder, const std::wstring& extension);

bool IsPackedPresentationFile(const std::wstring& path);
// The first name directly in folder, in sorted order, that holds ".ppt" and is
// no lock file ("~$", ".~lock"); empty when there is none.
std::wstring FindPresentationInFolder(const std::wstring& folder);
// The presentation unpacked from a pack: the first entry of
// cacheFolder\PPTTemp\<md5 of the pack>\ whose name holds ".ppt" and is no lock file.
std::wstring FindUnpackedPresentation(const std::wstring& packedPath, const std::wstring& cacheFolder);

// The user's roaming data folder: APPDATA when set (at most 1040 characters),
// else the XDG data folder; no closing separator, nothing created.
std::wstring GetAppDataFolder();
std::wstring GetPowerPointUserFolder();  // GetAppDataFolder + Microsoft\PowerPoint + separator
std::wstring GetPrepareMappingFolder();  // program folder + Package\nodejs\app\prepare\mapping

std::wstring ToUpperString(const std::wstring& text);
std::wstring TrimRightChars(const std::wstring& text, const std::wstring& characters);
