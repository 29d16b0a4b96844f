/*
 * Wraps Mersenne Twister engines as callable sources of non-negative ints. Copies of a seeded
 * source share one engine and so continue one sequence, while the process source holds a mutex for
 * each draw.
 */
#include "classroom/team/random_source.h"

#include <memory>
#include <mutex>
#include <random>

namespace {

// Draws in [0, INT32_MAX], as the modulo reductions of the drawing expect.
int NextNonNegative(std::mt19937& engine) {
  return std::uniform_int_distribution<int>(0, INT32_MAX)(engine);
}

}  // namespace

RandomSource MakeSeededRandomSource(uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine] { return NextNonNegative(*engine); };
}

RandomSource ProcessRandomSource() {
  static std::mutex lock;
  static std::mt19937 engine{std::random_device{}()};
  return [] {
    std::lock_guard<std::mutex> guard(lock);
    return NextNonNegative(engine);
  };
}
