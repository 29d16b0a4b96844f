#include "core/system/large_blocks.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

// A paint buffer of a full monitor, as the windows take and free them one after another.
constexpr size_t kPaintBuffer = 1920 * 1080 * 4;

size_t MappedOnTheirOwn() { return mallinfo2().hblkhd; }

// The compiler would drop a block that nothing reads, and its allocation with it.
void Keep(void* block) { asm volatile("" : : "r"(block) : "memory"); }

// Each block touched in full, as a paint fills its buffer; the second comes after the first was freed.
size_t MappedDuringSecondOfTwo(size_t size) {
  void* first = std::malloc(size);
  std::memset(first, 1, size);
  Keep(first);
  std::free(first);
  void* second = std::malloc(size);
  std::memset(second, 2, size);
  Keep(second);
  const size_t mapped = MappedOnTheirOwn();
  std::free(second);
  return mapped;
}

TEST(LargeBlocks, APaintBufferAfterAnotherIsMappedOnItsOwnAndGoesBackAtItsFree) {
  orva::ReturnLargeBlocksToTheSystem();
  const size_t before = MappedOnTheirOwn();
  EXPECT_GE(MappedDuringSecondOfTwo(kPaintBuffer), before + kPaintBuffer)
      << "the second buffer came from the heap, which keeps it after its free";
  EXPECT_EQ(MappedOnTheirOwn(), before) << "the freed buffer stayed mapped";
}

}  // namespace
