// Stand-in for the unzip-status library: the status its one export gives is
// ORVASHOW_NODUNPAX_STATUS, 4 (done) without it.
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int GetNodunpaxStatus() {
  const char* status = std::getenv("ORVASHOW_NODUNPAX_STATUS");
  return status != nullptr && *status != '\0' ? std::atoi(status) : 4;
}
