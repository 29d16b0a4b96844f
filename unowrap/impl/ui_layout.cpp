/*
 * Turns flag bits into the resource URLs of a frame's bars and shows or hides those bars through
 * the layout manager. Both operations pass their own step to UnderLock, which looks up the URLs
 * and applies the step to each one between a single lock and unlock.
 */
#include "unowrap/impl/ui_layout.h"

#include <vector>

#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

struct UIElementRow {
  uint32_t flag;
  const char* url;
};

// Each row has one bit of its own, and the row order sets the order of the resulting URLs, so new
// rows belong in bit order. Bits without a row, such as 0x4 and 0x8, are ignored.
constexpr UIElementRow kUIElements[] = {
    {0x1, "private:resource/menubar/menubar"},
    {0x2, "private:resource/statusbar/statusbar"},
    {0x10, "private:resource/toolbar/standardbar"},
    {0x20, "private:resource/toolbar/viewerbar"},
    {0x40, "private:resource/toolbar/tableobjectbar"},
    {0x80, "private:resource/toolbar/insertbar"},
    {0x100, "private:resource/toolbar/findbar"},
    {0x200, "private:resource/toolbar/formsnavigationbar"},
    {0x400, "private:resource/toolbar/formcontrols"},
    {0x800, "private:resource/toolbar/formdesign"},
    {0x1000, "private:resource/toolbar/navigationobjectbar"},
    {0x2000, "private:resource/toolbar/alignmentbar"},
    {0x4000, "private:resource/toolbar/textobjectbar"},
    {0x8000, "private:resource/toolbar/changes"},
    {0x10000, "private:resource/toolbar/toolbar"},
    {0x20000, "private:resource/toolbar/drawbar"},
    {0x40000, "private:resource/toolbar/drawingobjectbar"},
    {0x80000, "private:resource/toolbar/frameobjectbar"},
    {0x100000, "private:resource/toolbar/mediaobjectbar"},
    {0x200000, "private:resource/toolbar/extrusionobjectbar"},
    {0x400000, "private:resource/toolbar/graphicobjectbar"},
    {0x800000, "private:resource/toolbar/drawtextobjectbar"},
    {0x1000000, "private:resource/toolbar/numobjectbar"},
    {0x2000000, "private:resource/toolbar/fontworkobjectbar"},
    {0x4000000, "private:resource/toolbar/addon_LibreLogo.OfficeToolBar"},
    {0x8000000, "private:resource/toolbar/oleobjectbar"},
};

}  // namespace

// Flags 0x13 give the menu bar, the status bar and the standard bar, in that order; 0 gives an
// empty list.
std::vector<const char*> UIElementUrls(uint32_t flags) {
  std::vector<const char*> urls;
  for (const auto& row : kUIElements) {
    if (flags & row.flag) {
      urls.push_back(row.url);
    }
  }
  return urls;
}

namespace {

// Runs the per-element step under one lock of the layout manager, and unlocks
// it also when the office raises, so the frame never stays frozen.
template <class Step>
void UnderLock(const Reference<css::frame::XLayoutManager>& layout, uint32_t flags, Step step) {
  if (!layout.is()) {
    return;
  }
  // The layout manager holds back its layout work while locked, so a group of bars is arranged
  // together at the unlock.
  layout->lock();
  try {
    for (const char* url : UIElementUrls(flags)) {
      step(OUString::createFromAscii(url));
    }
  } catch (...) {
    layout->unlock();
    throw;
  }
  layout->unlock();
}

}  // namespace

void CUILayout::ShowElements(uint32_t flags) {
  UnderLock(m_reference, flags, [this](const OUString& url) {
    // Only an element that exists can be shown, so it is created first.
    m_reference->createElement(url);
    m_reference->showElement(url);
  });
}

void CUILayout::HideElements(uint32_t flags) {
  // Hiding creates nothing, since a bar that does not exist is not on the screen.
  UnderLock(m_reference, flags, [this](const OUString& url) { m_reference->hideElement(url); });
}

}  // namespace UNO
