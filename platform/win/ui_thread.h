// The thread contract of window code. The UI thread is the one that called
// MarkUiThread (the program's main thread until one does); code that touches
// windows states its contract by calling AssertOnUiThread, which stops the
// program with a message naming the caller when it runs elsewhere. The check
// costs one comparison and stays on in every build.
#pragma once

#include <source_location>

namespace orva::win {

void MarkUiThread();
bool IsUiThread();
void AssertOnUiThread(std::source_location where = std::source_location::current());

}  // namespace orva::win
