#include "platform/win/x11_property.h"

namespace orva::win {

namespace {

template <typename Item>
std::vector<Item> ReadProperty(Display* display, Window window, Atom property, Atom type, long longest, bool remove) {
  constexpr int kFormat = sizeof(Item) == 1 ? 8 : 32;
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::vector<Item> items;
  if (XGetWindowProperty(display, window, property, 0, longest, remove ? True : False, type, &actualType, &format,
                         &count, &left, &data) == Success &&
      data != nullptr && (type == AnyPropertyType || actualType == type) && format == kFormat) {
    const auto* first = reinterpret_cast<const Item*>(data);
    items.assign(first, first + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

}  // namespace

std::vector<long> ReadLongProperty(Display* display, Window window, Atom property, Atom type, long longest) {
  return ReadProperty<long>(display, window, property, type, longest, false);
}

std::vector<char> TakeByteProperty(Display* display, Window window, Atom property, long longest) {
  return ReadProperty<char>(display, window, property, AnyPropertyType, longest, true);
}

}  // namespace orva::win
