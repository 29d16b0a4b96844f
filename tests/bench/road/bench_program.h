// What the road benchmarks share: a world whose program folder has the run
// folder's parts linked in and the office as its host, a copy of the deck of
// the world's own, and the end of a program with the office it started.
#pragma once

#include <filesystem>

#include "tests/support/child_process.h"

namespace orva::test::road {
class CXDesk;
}

namespace orva::test::bench {

// The office's first start in a home lays out its profile; the second finds it.
enum class EHome { Fresh, Seen };

// The run folder's parts, but the Setting folder, which is the world's own and stores the office as the host.
void UseOfficeHost(const std::filesystem::path& home);
// Each side opens a copy of its own: an office ended at the end of a side leaves its lock on the file it had open,
// and the other side's office would then ask whether to open it read-only.
std::filesystem::path OwnCopy(const std::filesystem::path& deck, const std::filesystem::path& world);
// Ends the program and the office it started, which would outlive it and hold the display's windows.
void EndProgram(CChildProcess& program);
// A home that keeps no course shows the course guide over the frame; the teacher puts it away with its "later"
// button. Without the cloud (the benchmarks have none) it is its notice, whose button is at its foot's right.
// True once no guide shows.
bool PutTheCourseGuideAway(road::CXDesk& desk);

}  // namespace orva::test::bench
