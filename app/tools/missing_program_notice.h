// The sibling programs that have no counterpart on this system (the course
// player, the 3D presentation tool and its exporter, the lab player, the VR
// players) are not installed, and nothing stands in for them: a resource that
// needs one tells the teacher at her click, in her language, which program it
// needs, and nothing starts. The notice lies over the show's tool bar while a
// show runs, where she is looking, else over the main window. UI thread.
#pragma once

#include <string>

// The notice for `program` (its path as the players are started with, with or
// without ".exe"): the program's role and name where it is one of the family,
// else its file name.
std::wstring MissingProgramNotice(const std::wstring& program);

// Shows the notice and logs the path that was looked for.
void TellProgramMissing(const std::wstring& program);

// For a player that ended before it showed anything: she clicked and nothing came.
std::wstring EndedAtOnceNotice(const std::wstring& program);
void TellProgramEndedAtOnce(const std::wstring& program);
