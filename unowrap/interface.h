// The bases every office wrapper shares. A wrapper holds one office object; an
// empty one is invalid and answers every operation with its failure value.
// Draw pages, shapes and running slide shows are handed out new for each request
// and the caller ends them with Release; every other wrapper belongs to the
// library or to the wrapper that handed it out.
//
// Texts cross this boundary as wide strings (UTF-32 on Linux); the library
// converts them to and from the office's UTF-16 strings.
#pragma once

#include <cstdint>

#define CORVENU_EXPORT __attribute__((visibility("default")))

namespace UNO {

// Two 32-bit values passed by pointer and returned by value: (width, height) or
// (x, y), in 1/100 mm wherever they describe slides and shapes.
struct Pair {
  int32_t First = 0;
  int32_t Second = 0;
};

class IInterface {
 public:
  virtual bool IsValid() = 0;
  // Address of the held office reference; neither acquired nor freed by the caller.
  virtual void* GetReference() = 0;
  // Takes a pointer to an office reference of the wrapped kind; null empties the wrapper.
  virtual void SetReference(void* reference) = 0;

 protected:
  ~IInterface() = default;
};

class IRelease {
 public:
  virtual void Release() = 0;

 protected:
  ~IRelease() = default;
};

}  // namespace UNO
