// The open road of a downloaded courseware: the file takes its cloud title as
// its name, beside the download, and the main window opens it as a
// presentation of its own (copy-data 1001). The title comes from the cloud,
// so it enters the path as one safe file-name component only: separators,
// NUL and control characters become "_", it is cut to what a file name can
// hold at a character boundary, and a title that is no name at all ("", ".",
// "..") leaves the file under its cache name. UI thread.
#pragma once

#include <string>

// The title and extension as one file name ("Lesson.pptx"), empty when the title cannot name a file.
std::wstring TitleFileName(const std::wstring& title, const std::wstring& extension);
// Renames the file to its title in its own folder, replacing a file of that
// name there, and moves the cache's record of the address along; the path to
// open: the new one, or the file's own when it could not be renamed.
std::wstring MoveToTitleName(const std::wstring& path, const std::wstring& title, const std::wstring& address);
// MoveToTitleName, then asks the main window to open it; false without a main window.
bool OpenDownloadedCourseware(const std::wstring& path, const std::wstring& title, const std::wstring& address);
