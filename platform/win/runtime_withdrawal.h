// What a process that ends at once (_exit, no destructors, windows still up)
// does first: it takes its window records and its message socket out of the
// user's runtime folder, so that the runtime folder lists no window or door of
// a process that is gone. A layer above that leaves files of its own for other
// processes to read adds how it takes them away, run after those.
#pragma once

namespace orva::win {

void WithdrawFromRuntimeFolder();

// Safe from any thread; a withdrawal added twice runs once, and room is kept for four. Runs at the end, when other
// threads may still hold locks: it must take none.
void AddWithdrawal(void (*withdraw)());

}  // namespace orva::win
