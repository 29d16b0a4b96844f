// What a process that ends at once (_exit, no destructors, windows still up)
// does first: it takes its window records and its message socket out of the
// user's runtime folder, so that the runtime folder lists no window or door of
// a process that is gone.
#pragma once

namespace orva::win {

void WithdrawFromRuntimeFolder();

}  // namespace orva::win
