#include "app/services/document_stamp.h"

#include <random>

#include "platform/win/ui_thread.h"

namespace {

uint32_t& Stamp() {
  static uint32_t stamp = 0;
  return stamp;
}

}  // namespace

uint32_t CurrentDocumentStamp() {
  orva::win::AssertOnUiThread();
  return Stamp();
}

void RenewDocumentStamp() {
  orva::win::AssertOnUiThread();
  static std::mt19937 generator{std::random_device{}()};
  const uint32_t previous = Stamp();
  do {
    Stamp() = static_cast<uint32_t>(generator());
  } while (Stamp() == previous);
}
