// What /proc tells of the program's processes: its children and their
// children, the ones that ended without being reaped, and its resident memory.
// A process that ends while it is read is simply left out.
#pragma once

#include <sys/types.h>

#include <vector>

namespace orva::test::explore {

std::vector<pid_t> ChildrenOf(pid_t parent);
std::vector<pid_t> DescendantsOf(pid_t ancestor);
// Children of the process that have ended and wait to be reaped (state Z).
std::vector<pid_t> ZombieChildrenOf(pid_t parent);
// The process's resident set in kilobytes; 0 when it is gone.
long ResidentKilobytes(pid_t process);

}  // namespace orva::test::explore
