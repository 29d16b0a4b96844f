// A test program that crashes (a fault in the program under test, or in a
// library it drives) prints the stacks of all its threads through the debugger
// before it ends as crashed, so a crash seen once in a loaded run says where.
#pragma once

namespace orva::test {

// Watches for the crashing signals; a death test's child, which is meant to
// die, prints nothing.
void PrintStacksOnCrash();

}  // namespace orva::test
