/*
 * Ids come from an atomic counter, so threads may call this at once; 0 is skipped when the counter
 * wraps past its largest value.
 */
#include "remote/jobs/job_id.h"

#include <atomic>

uint32_t NextJobId() {
  static std::atomic<uint32_t> counter{0};
  uint32_t id = ++counter;
  while (id == 0) id = ++counter;
  return id;
}
