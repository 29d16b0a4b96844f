#include "platform/win/local_memory.h"

#include <cstdlib>

#include "platform/win/last_error.h"

HLOCAL LocalAlloc(UINT flags, size_t bytes) {
  // Zero bytes still give a block the caller can free.
  void* memory = (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
  if (!memory) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return memory;
}

HLOCAL LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}
