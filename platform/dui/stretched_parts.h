// Stretched copies of picture parts, kept for a window whose controls draw
// the same picture at the same size over and over: a grid of cards, each with
// the same placeholder picture and button backgrounds, repainted at every
// scroll step. Stretching a picture, above all shrinking it, costs far more
// than copying pixels, so a part is stretched once per size into a copy and
// the copy is what later draws copy. The copy is made by the same stretch a
// direct draw does, onto a clear picture, so drawing it shows the same pixels.
//
// Copies are dropped, least recently drawn first, once they hold more than
// the budget; a copy larger than the budget is never kept. Used on the
// window's thread. A copy is found by its picture's address, so a picture
// must outlive its copies (the window's resources own both and free no
// picture before the copies).
#pragma once

#include <compare>
#include <cstddef>
#include <list>
#include <map>
#include <memory>

#include "platform/win/win_types.h"

namespace Gdiplus {
class Bitmap;
class Image;
}  // namespace Gdiplus

namespace DuiLib {

class CStretchedParts {
 public:
  static constexpr size_t kDefaultBudgetBytes = 16u << 20;

  explicit CStretchedParts(size_t budgetBytes = kDefaultBudgetBytes);
  ~CStretchedParts();
  CStretchedParts(const CStretchedParts&) = delete;
  CStretchedParts& operator=(const CStretchedParts&) = delete;

  // The part `source` of `image` stretched to `size`, drawn at its own size;
  // null when it cannot be kept (too large, or no memory), and the caller
  // stretches the part itself.
  Gdiplus::Image* Get(Gdiplus::Image* image, const RECT& source, SIZE size);
  // Copies made so far, counting those since dropped.
  size_t Made() const { return m_made; }
  size_t HeldBytes() const { return m_heldBytes; }

 private:
  struct Key {
    const Gdiplus::Image* image;
    LONG left, top, right, bottom;
    LONG width, height;
    auto operator<=>(const Key&) const = default;
  };
  struct Copy {
    std::unique_ptr<Gdiplus::Bitmap> picture;
    size_t bytes;
    std::list<Key>::iterator use;
  };

  void DropOldestUntilFree(size_t bytes);

  size_t m_budgetBytes;
  size_t m_heldBytes = 0;
  size_t m_made = 0;
  std::map<Key, Copy> m_copies;
  std::list<Key> m_uses;  // most recently drawn first
};

}  // namespace DuiLib
