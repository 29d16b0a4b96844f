// Where the outside players and the 3D presentation tools live and what they
// are started with. Every value that comes from a slide or a file (a course
// payload, a lab path, a slide folder, a media file) is one argument of its
// own, never text pasted into a command line, so no slide can add arguments or
// start anything else; a program that a slide names must lie in the program
// folder.
#pragma once

#include <string>
#include <vector>

struct SPlayerStart {
  std::wstring program;
  std::vector<std::wstring> arguments;  // after the program itself
  std::wstring workingFolder;           // empty: the frame's own
};

SPlayerStart VrCourseStart(const std::wstring& payload);
SPlayerStart LabStart(const std::wstring& labPath, bool teacher);
SPlayerStart VrMediaStart(const std::wstring& program, const std::wstring& media);
SPlayerStart CubeshowStart(const std::wstring& slideFolder);
SPlayerStart DeckoutStart(const std::wstring& presentationCopy, const std::wstring& slideFolder);

// The program's full path when the file lies below the program folder once
// "..", "." and the links of its folders are resolved (a relative path is
// taken from the program folder); empty otherwise.
std::wstring ProgramInsideProgramFolder(const std::wstring& path);

// Starts the player; its process id, or 0 when it did not start.
unsigned StartPlayer(const SPlayerStart& start);
