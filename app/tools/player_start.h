// What the players the program starts are started with: the program, its
// arguments one by one (never a command line a value could add to) and the
// folder it runs in. The lab player takes the lab's path inside its start text
// (core/text/lab_start_text.h).
#pragma once

#include <string>
#include <vector>

struct SPlayerStart {
  std::wstring program;
  std::vector<std::wstring> arguments;  // after the program itself
  std::wstring workingFolder;           // empty: the caller's own
};

// The program folder's bin\<name>\, with its closing separator.
std::wstring ProgramBinFolder(const wchar_t* name);
SPlayerStart LabStart(const std::wstring& labPath, bool teacher);
// Starts the player; its process id, or 0 when it did not start. A player
// that is not installed is named to the teacher (missing_program_notice.h).
unsigned StartPlayer(const SPlayerStart& start);
