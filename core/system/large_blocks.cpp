#include "core/system/large_blocks.h"

#include <malloc.h>

namespace orva {

void ReturnLargeBlocksToTheSystem() {
  // Setting the bound also ends the library's raising of it.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingFrom));
}

}  // namespace orva
