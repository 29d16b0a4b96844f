// Every test program keeps its windows, named objects and message ports in a runtime folder of its own, unless it
// was started with one named (a test's world names its own, and children started by the test inherit it). In the
// folder the user's processes share, a test found the windows of other tests running beside it and held their
// named objects.
#pragma once

namespace orva::test {

// Names a fresh runtime folder for this process and what it starts, and removes it when the process ends.
void UsePrivateRuntimeFolder();

}  // namespace orva::test
