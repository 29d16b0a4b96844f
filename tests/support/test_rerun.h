// A test that something outside it broke under it (the shared office died)
// runs once more, in a new process of the same program with the same
// arguments, against what was started afresh; a second break fails it.
#pragma once

#include <string>

namespace orva::test {

// Whether this process already is the test's second run.
bool IsRerun();
// Says why and replaces this process with the test's second run; returns
// only when this already is the second run, or the program cannot be run.
void RerunOnce(const std::string& why);

}  // namespace orva::test
