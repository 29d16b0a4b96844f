// Where the memory of large blocks goes once they are freed. The windows paint
// through buffers the size of the window (a frame of a full monitor takes
// several of 8 MB for each paint) and free them at once. The C library maps
// such a block on its own and gives it back when it is freed, but after the
// first free it raises its own bound to that size, so every later paint buffer
// comes from the heap; the heap keeps what was freed inside it for the next
// allocation, and an idle program stayed tens of megabytes larger than what it
// holds. Fixing the bound keeps large blocks mapped on their own, returned to
// the system at their free. Called once, first thing in the program, before
// threads start.
#pragma once

#include <cstddef>

namespace orva {

// Blocks of this size and more are mapped on their own, whatever was freed before.
inline constexpr size_t kOwnMappingFrom = 1024 * 1024;

void ReturnLargeBlocksToTheSystem();

}  // namespace orva
