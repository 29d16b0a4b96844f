// Unpacking a downloaded package (courseware, questions, interactive lessons,
// 3D and VR resources) into its folder without freezing the windows: the zip
// helper runs on the unpack worker, and its exit code comes back on the UI
// thread to the completion, only while the owner that asked is still alive.
// Unpacks run one after another, in the order they were asked, so a teacher's
// second package never competes with the first for the disk; their
// completions come back in that order too.
#pragma once

#include <functional>
#include <string>

#include "resource/card/listener.h"

// The helper's exit code: 0 when the package is unpacked; any other code
// means the folder must not be used (a refused or broken archive, a helper
// that could not start).
using UnpackCompletion = std::function<void(int exitCode)>;

// Call on the UI thread. An owner gone by the time the helper ends is not
// called; a null owner is always called.
void UnpackDownloadedPackage(const std::wstring& archivePath, const std::wstring& targetFolder, IListener* owner,
                             UnpackCompletion completion);
