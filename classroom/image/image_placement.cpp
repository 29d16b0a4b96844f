/*
 * Keeps two rectangles for one picture in step: whole pixels in m_label and floats in m_picture,
 * both unturned, with the turn held apart in m_angle. SetImageRect fixes the base size and the
 * reset place, against which zooming is measured. Zoom steps go through ZoomTo, which scales about
 * the centre and falls back to Fit at the base size. Moves are clamped in MoveCenterTo, while
 * RotateBy and ScaleAbout work on the floats and round the label from them. Zooms, moves and
 * resets are reported through Push, turns and pivot scales are not.
 */
#include "classroom/image/image_placement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/geometry/image_geometry.h"
#include "core/log/log.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

CImagePlacement::CImagePlacement(std::function<void(const SImagePush&)> push) : m_push(std::move(push)) {}

// Silent while the change comes from a phone, which stops it from echoing back, and also when no
// sink was given.
void CImagePlacement::Push(SImagePush::Kind kind, float x, float y) const {
  if (!m_fromPhone && m_push) m_push({kind, x, y});
}

// For a 1920 x 1080 monitor the area is 1920 x 990; a picture fitted to 1320 x 990 is then placed
// at 300, 0.
void CImagePlacement::Fit(int pictureWidth, int pictureHeight, int monitorWidth, int monitorHeight) {
  m_pictureSize = {pictureWidth, pictureHeight};
  m_fitArea = {monitorWidth, monitorHeight - kBottomBarHeight};
  const SIZE fitted = FitSizeToArea(pictureWidth, pictureHeight, m_fitArea.cx, m_fitArea.cy);
  SetImageRect((m_fitArea.cx - fitted.cx) / 2, (m_fitArea.cy - fitted.cy) / 2, fitted.cx, fitted.cy);
}

// Makes this rectangle the new base, so IsZoomedIn is false right after it. The angle is left
// alone.
void CImagePlacement::SetImageRect(int x, int y, int width, int height) {
  m_base = {width, height};
  m_label = m_reset = RECT{x, y, x + width, y + height};
  m_picture = Gdiplus::RectF(float(x), float(y), float(width), float(height));
}

bool CImagePlacement::IsZoomedIn() const { return Width(m_label) > m_base.cx || Height(m_label) > m_base.cy; }

// Halves with integer division just as MoveCenterTo does, so moving a picture to its own centre
// does not shift it by a pixel, even at an odd width.
POINT CImagePlacement::Center() const {
  return POINT{m_label.left + Width(m_label) / 2, m_label.top + Height(m_label) / 2};
}

bool CImagePlacement::ZoomOut() {
  if (!IsZoomedIn()) return false;
  int width = static_cast<int>(Width(m_label) * 0.8);
  int height = static_cast<int>(Height(m_label) * 0.8);
  // A step that would undershoot the base on both sides stops there: with a base of 1000 x 500,
  // 1200 x 600 would shrink to 960 x 480 and becomes 1000 x 500.
  if (width < m_base.cx && height < m_base.cy) {
    width = m_base.cx;
    height = m_base.cy;
  }
  ZoomTo(width, height);
  return true;
}

bool CImagePlacement::ZoomIn() {
  const int limitWidth = static_cast<int>(m_base.cx * 2.0);
  const int limitHeight = static_cast<int>(m_base.cy * 2.0);
  if (Width(m_label) >= limitWidth || Height(m_label) >= limitHeight) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"max zoom in");
    return false;
  }
  int width = static_cast<int>(Width(m_label) * 1.2);
  int height = static_cast<int>(Height(m_label) * 1.2);
  // Kept because the width limit below may overwrite height, and the height test has to see the
  // size as it grew. With a base of 1000 x 500, 1728 x 864 grows to 2073 x 1036 and both limits
  // bring it to 2000 x 1000.
  const int grownHeight = height;
  if (width >= limitWidth) {
    width = limitWidth;
    height = static_cast<int>(float(m_base.cy) / float(m_base.cx) * float(limitWidth));
  }
  if (grownHeight >= limitHeight) {
    height = limitHeight;
    width = static_cast<int>(float(m_base.cx) / float(m_base.cy) * float(limitHeight));
  }
  ZoomTo(width, height);
  return true;
}

// The centre and the ratios are taken from the old label, so both must be read before m_label is
// replaced. Going from 1000 to 1200 wide pushes a ratio of 1.2.
void CImagePlacement::ZoomTo(int width, int height) {
  const POINT center = Center();
  const int left = center.x - static_cast<int>(static_cast<unsigned>(width) / 2);
  const int top = center.y - static_cast<int>(static_cast<unsigned>(height) / 2);
  if (width != Width(m_label) || height != Height(m_label)) {
    Push(SImagePush::kScale, float(width) / float(Width(m_label)), float(height) / float(Height(m_label)));
  }
  m_label = RECT{left, top, left + width, top + height};
  m_picture = Gdiplus::RectF(float(left), float(top), float(width), float(height));
  if (IsZoomedIn()) return;
  // Back at the base size: the fitted place again, and the phones follow its centre.
  Fit(m_pictureSize.cx, m_pictureSize.cy, m_fitArea.cx, m_fitArea.cy + kBottomBarHeight);
  const POINT fitted = Center();
  if (fitted.x != center.x || fitted.y != center.y) MoveCenterTo(fitted.x, fitted.y);
}

// Moves the unturned rectangle, then shifts it until enough of the turned picture is in view. In a
// window 1920 wide, an unturned picture 400 wide centred at 2100 has its left edge at 1900; the
// limit is 1770, so it shifts by -130 and 150 pixels remain visible.
void CImagePlacement::MoveCenterTo(int x, int y) {
  const int width = Width(m_label);
  const int height = Height(m_label);
  // The far edges are derived from the near ones plus the size, since adding half an odd width on
  // each side would lose a pixel.
  RECT rect{x - width / 2, y - height / 2, 0, 0};
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  // The picture as shown is turned: its turned corners decide what stays in view.
  const POINT corners[4] = {RotatePointTrunc(rect.left, rect.top, x, y, m_angle),
                            RotatePointTrunc(rect.right, rect.top, x, y, m_angle),
                            RotatePointTrunc(rect.right, rect.bottom, x, y, m_angle),
                            RotatePointTrunc(rect.left, rect.bottom, x, y, m_angle)};
  LONG minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const POINT& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  LONG dx = 0, dy = 0;
  if (minX >= m_window.cx - kKeptInView) {
    dx = (m_window.cx - kKeptInView) - minX;
  } else if (maxX <= kKeptInView) {
    dx = kKeptInView - maxX;
  }
  if (minY >= m_window.cy - kKeptInView) {
    dy = (m_window.cy - kKeptInView) - minY;
  } else if (maxY <= kKeptInView) {
    dy = kKeptInView - maxY;
  }
  rect = RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  // Last, a picture wholly outside the window is brought back to its edge.
  dx = dy = 0;
  if (rect.left >= m_window.cx) {
    dx = m_window.cx - rect.left - 1;
  } else if (rect.right <= 0) {
    dx = 1 - rect.right;
  } else if (rect.top >= m_window.cy) {
    dy = m_window.cy - rect.top - 1;
  } else if (rect.bottom <= 0) {
    dy = 1 - rect.bottom;
  }
  rect = RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  m_label = rect;
  // The float rectangle follows what is shown, so the next turn or zoom starts there.
  const POINT shown = Center();
  // Just the origin moves; the float size keeps its fractions for later scaling.
  m_picture.X = float(shown.x) - m_picture.Width / 2;
  m_picture.Y = float(shown.y) - m_picture.Height / 2;
  // Reports the centre after clamping, which may differ from the one asked for.
  Push(SImagePush::kMove, float(shown.x), float(shown.y));
}

// Rounds each edge, not the size, so the label can be a pixel wider than the float rectangle: X
// 10.4 with width 100.2 gives edges 10 and 111.
void CImagePlacement::PlaceRounded() {
  m_label = RECT{static_cast<LONG>(m_picture.X + 0.5f), static_cast<LONG>(m_picture.Y + 0.5f),
                 static_cast<LONG>(m_picture.X + m_picture.Width + 0.5f),
                 static_cast<LONG>(m_picture.Y + m_picture.Height + 0.5f)};
}

void CImagePlacement::RotateBy(float angle, float pivotX, float pivotY) {
  if (std::fabs(angle) < 1e-6f) return;
  const Gdiplus::RectF& r = m_picture;
  Gdiplus::PointF center(r.X + r.Width / 2, r.Y + r.Height / 2);
  // Corner order is top-left, top-right, bottom-left, bottom-right, row by row and not around the
  // outline.
  const Quad corners = RotateQuad({{{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X, r.Y + r.Height}, {r.X + r.Width, r.Y + r.Height}}},
                                  m_angle, center.X, center.Y);
  m_angle = GetRotatedRectAngle(center, corners, m_angle, angle, r.X, r.Y, r.Width, r.Height, pivotX, pivotY);
  m_picture.X = center.X - r.Width / 2;
  m_picture.Y = center.Y - r.Height / 2;
  PlaceRounded();
}

// Not held to the zoom limits, and the base size stays, so a later IsZoomedIn compares the scaled
// label with the old base.
void CImagePlacement::ScaleAbout(float sx, float sy, float pivotX, float pivotY) {
  m_picture = ScaleRectAboutPivot(sx, sy, pivotX, pivotY, m_picture.X, m_picture.Y, m_picture.Width, m_picture.Height);
  PlaceRounded();
}

// Returns to the rectangle last given to SetImageRect, also undoing any turn.
void CImagePlacement::Reset() {
  m_angle = 0;
  m_label = m_reset;
  m_picture = Gdiplus::RectF(float(m_reset.left), float(m_reset.top), float(Width(m_reset)), float(Height(m_reset)));
  Push(SImagePush::kReset, 0, 0);
}
