// The one entry of the program library: the whole program, run in the
// process of the executable that loaded it, with that executable's arguments.
// The library exports it and the functions that libraries loaded by name
// take from the program, nothing else.
#pragma once

inline constexpr char kProgramLibrary[] = "libOrvashowProgram.so";
inline constexpr char kProgramEntry[] = "OrvashowProgramMain";
// First argument: run start-up and the frame, print the service slots that
// nothing installed and end (a check of the whole program).
inline constexpr char kListDefaultSlots[] = "--list-default-slots";

extern "C" __attribute__((visibility("default"))) int OrvashowProgramMain(int argc, char** argv);
