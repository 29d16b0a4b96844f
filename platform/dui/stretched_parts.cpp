#include "platform/dui/stretched_parts.h"

#include "platform/gfx/gdiplus.h"

namespace DuiLib {

CStretchedParts::CStretchedParts(size_t budgetBytes) : m_budgetBytes(budgetBytes) {}

CStretchedParts::~CStretchedParts() = default;

Gdiplus::Image* CStretchedParts::Get(Gdiplus::Image* image, const RECT& source, SIZE size) {
  if (image == nullptr || size.cx <= 0 || size.cy <= 0) return nullptr;
  const Key key{image, source.left, source.top, source.right, source.bottom, size.cx, size.cy};
  if (auto it = m_copies.find(key); it != m_copies.end()) {
    m_uses.splice(m_uses.begin(), m_uses, it->second.use);
    return it->second.picture.get();
  }
  const size_t bytes = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) * 4;
  if (bytes > m_budgetBytes) return nullptr;
  auto picture = std::make_unique<Gdiplus::Bitmap>(static_cast<INT>(size.cx), static_cast<INT>(size.cy));
  if (picture->GetLastStatus() != Gdiplus::Ok) return nullptr;
  {
    Gdiplus::Graphics graphics(picture.get());
    graphics.DrawImage(image, Gdiplus::Rect(0, 0, size.cx, size.cy), source.left, source.top,
                       source.right - source.left, source.bottom - source.top, Gdiplus::UnitPixel);
  }
  DropOldestUntilFree(bytes);
  m_uses.push_front(key);
  m_heldBytes += bytes;
  ++m_made;
  return (m_copies[key] = Copy{std::move(picture), bytes, m_uses.begin()}).picture.get();
}

void CStretchedParts::DropOldestUntilFree(size_t bytes) {
  while (!m_uses.empty() && m_heldBytes + bytes > m_budgetBytes) {
    auto oldest = m_copies.find(m_uses.back());
    m_heldBytes -= oldest->second.bytes;
    m_copies.erase(oldest);
    m_uses.pop_back();
  }
}

}  // namespace DuiLib
