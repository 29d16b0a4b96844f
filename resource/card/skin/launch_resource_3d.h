// Starting a downloaded 3D resource with what plays it. The VR player is
// closed first, whatever the kind. A package holds its own program: the first
// "*.exe" by name in the folder beside the download (its path less the file's
// extension), unpacked by the zip helper when it is not there yet; the program
// starts in that folder with no arguments, and only when the program check
// trusts the file. VR content goes to the VR player as media 6; a virtual lab
// to the lab player for a student, its path with forward slashes. UI thread.
#pragma once

#include <string>

enum class E3DResourceType { kPackage = 0, kVrContent = 1, kLab = 2 };

enum class E3DLaunch {
  kStarted,        // the program or player was started, or the VR player took the path
  kNothingToStart, // no program in the package, an unknown type, or the package would not unpack
  kUntrusted,      // the package's program failed the program check and was not started
  kNotStarted,     // the start itself failed
};

E3DLaunch LaunchResource3D(int type, const std::wstring& path);

// What the teacher is told of a resource that did not start, in her language; empty when it started.
std::wstring WhyNotStarted(E3DLaunch launch);
