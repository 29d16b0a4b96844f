// Where the cloud cache lies: the root folder (chosen once, remembered in the
// JSON settings store under config/ZVCloudPath) and the ZVCloud tree below it.
//
// This machine has no drive letters to choose among, so a root that is not
// stored yet (or whose stored value is not an existing absolute folder) is the
// program's Cache folder, created and stored. The root is read from the
// user-interface thread and from workers: reads take a copy under one lock,
// and SetCloudCacheRoot replaces it under the same lock.
#pragma once

#include <string>

// Every folder of the tree in the order of creation; the first twelve are the
// ones SetCloudCacheRoot makes, the last two only the cache manager's start-up.
inline constexpr const wchar_t* kCacheFolders[] = {L"Image",     L"Volume",     L"Video",      L"Flash",
                                                   L"Course",    L"Question",   L"ZvpCourse",  L"EBook",
                                                   L"PPTTemp",   L"3DResource", L"VRResource", L"HeadIcon",
                                                   L"CRResource", L"WebTool"};
inline constexpr int kCacheFolderCount = 14;
inline constexpr int kRootCacheFolderCount = 12;
inline constexpr wchar_t kCacheDirectoryName[] = L"ZVCloud";

std::wstring GetCloudCacheRoot();
// Makes root the cache root, creates its tree and stores it.
void SetCloudCacheRoot(const std::wstring& root);
// Creates root/ZVCloud and its twelve folders; when ZVCloud cannot be made the
// program folder becomes the root (once) and the tree goes there.
void CreateFolders(const std::wstring& root);
std::wstring GetZVCloudDirectory();  // root/ZVCloud
// Creates root/ZVCloud and the first `count` folders of kCacheFolders, failures
// ignored; false when ZVCloud itself could not be made.
bool CreateCacheTree(const std::wstring& root, int count);
// Each test process starts with a fresh program folder; the next read chooses again.
void ResetCloudCacheRootForTest();
