/*
 * Checks the GDI functions and their meeting points with GDI+: fills, copies, blends, clips,
 * regions, pens, bitmaps, icons and fonts. Drawing tests select a 32-bit section into a memory
 * context, draw through the context, and read back with GetPixel, the raw section bits or a GDI+
 * copy. Selection matters throughout, because a selected object cannot be deleted and a bitmap can
 * be in one context at a time. The font tests depend on fonts installed on the machine, and one of
 * them runs this program again as a child with an empty font configuration.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/gdiplus.h"
#include "platform/win/last_error.h"
#include "tests/platform/gfx/pixels.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// A memory context over a 32-bit top-down section, as the window code builds them.
class MemoryContext {
 public:
  MemoryContext(int width, int height) : m_dc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top down, so pixel x,y is at Bits()[y * width + x].
    // At 32 bits a pixel the rows need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    // The bitmap selected before is kept, so the destructor can put it back.
    m_previous = SelectObject(m_dc, m_bitmap);
  }
  ~MemoryContext() {
    // The section has to leave the context before it is deleted, since a selected object is
    // refused.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
  }
  HDC Dc() const { return m_dc; }
  HBITMAP Bitmap() const { return m_bitmap; }
  // The memory belongs to the bitmap and is gone once this object is destroyed.
  uint32_t* Bits() const { return static_cast<uint32_t*>(m_bits); }

  // Right and bottom are exclusive, as in GDI: {2, 1, 4, 3} paints columns 2 and 3 of rows 1 and
  // 2.
  void Fill(const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(m_dc, &rect, brush);
    DeleteObject(brush);
  }

 private:
  HDC m_dc;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  void* m_bits = nullptr;
};

TEST(GdiTest, FillRectWritesOpaqueBgraIntoTheSectionBits) {
  MemoryContext context(8, 4);
  ASSERT_NE(context.Bits(), nullptr);
  context.Fill({2, 1, 4, 3}, RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(context.Bits()[1 * 8 + 2], 0xFF112233u);  // bytes B,G,R,A in memory
  EXPECT_EQ(context.Bits()[1 * 8 + 4], 0u);
  EXPECT_EQ(GetPixel(context.Dc(), 3, 2), RGB(0x11, 0x22, 0x33));
  // Columns run from 0 to 7, so 8 is the first one outside.
  EXPECT_EQ(GetPixel(context.Dc(), 8, 0), CLR_INVALID);

  // Bits written directly are seen by the next drawing call.
  context.Bits()[0] = 0xFF0000FFu;
  EXPECT_EQ(GetPixel(context.Dc(), 0, 0), RGB(0, 0, 0xFF));
}

// White is painted through the first context by both interfaces and must not show up in the
// second, so contexts without a bitmap of their own may not share pixels. Reading 0,0 there gives
// black, not CLR_INVALID.
TEST(GdiTest, AContextWithoutABitmapDrawsNowhere) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  RECT one{0, 0, 1, 1};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(first, &one, white);
  {
    Gdiplus::Graphics graphics(first);
    Gdiplus::SolidBrush brush{Gdiplus::Color(0xFFFFFFFF)};
    graphics.FillRectangle(&brush, 0, 0, 1, 1);
  }
  EXPECT_EQ(GetPixel(second, 0, 0), RGB(0, 0, 0));
  DeleteObject(white);
  DeleteDC(first);
  DeleteDC(second);
}

TEST(GdiTest, BitBltCopiesARegionBetweenContexts) {
  MemoryContext source(10, 10);
  MemoryContext dest(10, 10);
  source.Fill({0, 0, 10, 10}, RGB(0, 0, 1));
  source.Fill({2, 2, 4, 4}, RGB(200, 10, 10));
  dest.Fill({0, 0, 10, 10}, RGB(255, 255, 255));
  // Source 1,1 lands on 5,5, so the red block starting at source 2,2 begins at 6,6. The copy
  // covers 5 to 7, which leaves 4,4 and 8,8 white.
  ASSERT_TRUE(BitBlt(dest.Dc(), 5, 5, 3, 3, source.Dc(), 1, 1, SRCCOPY | CAPTUREBLT));
  EXPECT_EQ(GetPixel(dest.Dc(), 5, 5), RGB(0, 0, 1));
  EXPECT_EQ(GetPixel(dest.Dc(), 6, 6), RGB(200, 10, 10));
  EXPECT_EQ(GetPixel(dest.Dc(), 8, 8), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dest.Dc(), 4, 4), RGB(255, 255, 255));
  EXPECT_FALSE(BitBlt(dest.Dc(), 0, 0, 1, 1, source.Dc(), 0, 0, 0x00EE0086));
}

TEST(GdiTest, StretchBltScalesAndAlphaBlendFades) {
  MemoryContext source(2, 1);
  source.Fill({0, 0, 1, 1}, RGB(255, 0, 0));
  source.Fill({1, 0, 2, 1}, RGB(0, 0, 255));
  MemoryContext dest(20, 10);
  dest.Fill({0, 0, 20, 10}, RGB(255, 255, 255));

  // Each source pixel becomes 10 columns wide. The probes keep to the outer ends, away from the
  // seam, and row 7 is below the 5 rows written.
  ASSERT_TRUE(StretchBlt(dest.Dc(), 0, 0, 20, 5, source.Dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(GetPixel(dest.Dc(), 1, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dest.Dc(), 18, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dest.Dc(), 10, 7), RGB(255, 255, 255));

  struct Case {
    const char* name;
    BYTE constantAlpha;
    BYTE format;
    uint32_t sourcePixel;  // premultiplied B,G,R,A word
    COLORREF expected;
  };
  // With a constant of 128 over white, green is 255 * 127 / 255 = 127, while red stays full. With
  // both alphas the pixel's 0x80 is scaled again to about 64, leaving 255 - 64 = 191. Without the
  // flag the source counts as opaque even though its alpha byte is 0.
  const Case cases[] = {
      {"half of an opaque source", 128, 0, 0xFFFF0000u, RGB(255, 127, 127)},
      {"source alpha ignored without the flag", 255, 0, 0x00FF0000u, RGB(255, 0, 0)},
      {"per-pixel alpha", 255, AC_SRC_ALPHA, 0x80800000u, RGB(255, 127, 127)},
      {"both alphas", 128, AC_SRC_ALPHA, 0x80800000u, RGB(255, 191, 191)},
  };
  for (const Case& c : cases) {
    MemoryContext from(1, 1);
    from.Bits()[0] = c.sourcePixel;
    MemoryContext to(1, 1);
    to.Fill({0, 0, 1, 1}, RGB(255, 255, 255));
    BLENDFUNCTION blend;
    blend.SourceConstantAlpha = c.constantAlpha;
    blend.AlphaFormat = c.format;
    ASSERT_TRUE(AlphaBlend(to.Dc(), 0, 0, 1, 1, from.Dc(), 0, 0, 1, 1, blend)) << c.name;
    COLORREF got = GetPixel(to.Dc(), 0, 0);
    // Two steps of slack allow for different rounding in the blend.
    EXPECT_NEAR(GetRValue(got), GetRValue(c.expected), 2) << c.name;
    EXPECT_NEAR(GetGValue(got), GetGValue(c.expected), 2) << c.name;
  }
}

// Source and destination overlap, shifted one to the right. A plain left-to-right copy in place
// would read pixels it had just written and spread the first value, 0, over the whole row.
TEST(GdiTest, BitBltOntoItselfReadsBeforeWriting) {
  MemoryContext context(6, 1);
  for (int x = 0; x < 6; ++x) {
    context.Fill({x, 0, x + 1, 1}, RGB(static_cast<BYTE>(x * 40), 0, 0));
  }
  BitBlt(context.Dc(), 1, 0, 5, 1, context.Dc(), 0, 0, SRCCOPY);
  for (int x = 1; x < 6; ++x) {
    EXPECT_EQ(GetRValue(GetPixel(context.Dc(), x, 0)), (x - 1) * 40) << x;
  }
}

TEST(GdiTest, ExcludedRectanglesAreNotPaintedAndTheClipBoxKnowsIt) {
  MemoryContext context(20, 20);
  RECT box;
  EXPECT_EQ(GetClipBox(context.Dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 20);
  // A rectangle with a hole can no longer be described by one rectangle, hence COMPLEXREGION.
  EXPECT_EQ(ExcludeClipRect(context.Dc(), 5, 5, 10, 10), COMPLEXREGION);
  context.Fill({0, 0, 20, 20}, RGB(0xE4, 0xE4, 0xE4));
  EXPECT_EQ(GetPixel(context.Dc(), 7, 7), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(context.Dc(), 12, 7), RGB(0xE4, 0xE4, 0xE4));

  // The hole starts at x = 5, so cutting to x below 4 leaves a plain rectangle again. Its bottom
  // is held to the surface's 20, not the 30 asked for.
  EXPECT_EQ(IntersectClipRect(context.Dc(), 0, 0, 4, 30), SIMPLEREGION);
  GetClipBox(context.Dc(), &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(box.bottom, 20);

  // A null region removes the clip. Without this, the next call would cut down the strip left from
  // above and not the whole surface.
  EXPECT_EQ(SelectClipRgn(context.Dc(), nullptr), SIMPLEREGION);
  EXPECT_EQ(IntersectClipRect(context.Dc(), 30, 30, 40, 40), NULLREGION);
}

// Selecting a rectangle, or taking one in on a context without a clip, answers the kind the clip box finds.
TEST(GdiTest, ARectangleClipAnswersTheKindItsClipBoxHas) {
  struct Case {
    const char* name;
    RECT rect;
    int kind;
  } cases[] = {
      {"inside", {2, 3, 9, 12}, SIMPLEREGION},
      {"reaching out of the surface", {-5, 15, 8, 40}, SIMPLEREGION},
      {"given right to left", {9, 12, 2, 3}, SIMPLEREGION},
      {"past the surface", {20, 0, 30, 10}, NULLREGION},
      {"of no width", {4, 4, 4, 10}, NULLREGION},
  };
  // All cases share this context, so the clip is removed after each of the two ways of setting it.
  // Otherwise the second way would intersect with the first one's rectangle.
  MemoryContext context(20, 20);
  RECT box;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the case given right to left, the corners are expected to be put in order, not treated
    // as empty.
    HRGN region = CreateRectRgn(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    EXPECT_EQ(SelectClipRgn(context.Dc(), region), c.kind);
    EXPECT_EQ(GetClipBox(context.Dc(), &box), c.kind);
    SelectClipRgn(context.Dc(), nullptr);
    DeleteObject(region);
    EXPECT_EQ(IntersectClipRect(context.Dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom), c.kind);
    EXPECT_EQ(GetClipBox(context.Dc(), &box), c.kind);
    SelectClipRgn(context.Dc(), nullptr);
  }
}

// Right and bottom edges lie outside a region, so 10,5 misses the rectangle 2 to 10. The
// triangle's long side is x + y = 20, which puts 3,3 inside and 15,15 outside.
TEST(GdiTest, RegionsHitTestTheirShape) {
  struct Case {
    const char* name;
    HRGN region;
    POINT inside;
    POINT outside;
  };
  const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
  const Case cases[] = {
      {"rectangle", CreateRectRgn(2, 2, 10, 10), {2, 9}, {10, 5}},
      {"round corners", CreateRoundRectRgn(0, 0, 20, 20, 10, 10), {10, 0}, {0, 0}},
      {"polygon", CreatePolygonRgn(triangle, 3, ALTERNATE), {3, 3}, {15, 15}},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.region, nullptr) << c.name;
    EXPECT_TRUE(PtInRegion(c.region, c.inside.x, c.inside.y)) << c.name;
    EXPECT_FALSE(PtInRegion(c.region, c.outside.x, c.outside.y)) << c.name;
    EXPECT_TRUE(DeleteObject(c.region));
  }
  // Two points enclose no area, so no region is made.
  EXPECT_EQ(CreatePolygonRgn(triangle, 2, ALTERNATE), nullptr);
}

TEST(GdiTest, RoundClipRegionKeepsCornersUnpainted) {
  MemoryContext context(20, 20);
  HRGN round = CreateRoundRectRgn(0, 0, 20, 20, 12, 12);
  SelectClipRgn(context.Dc(), round);
  DeleteObject(round);  // the context keeps its own copy
  context.Fill({0, 0, 20, 20}, RGB(9, 9, 9));
  EXPECT_EQ(GetPixel(context.Dc(), 10, 10), RGB(9, 9, 9));
  // The corner still has the section's initial zero, which reads as black; a painted one would
  // read 9,9,9.
  EXPECT_EQ(GetPixel(context.Dc(), 0, 0), RGB(0, 0, 0));
}

TEST(GdiTest, PenLinesStopBeforeTheirLastPixel) {
  MemoryContext context(10, 10);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ previous = SelectObject(context.Dc(), red);
  POINT old;
  MoveToEx(context.Dc(), 1, 5, &old);
  // The line paints x 1 to 7 and leaves out its end point 8. Row 4 checks that a pen of width 1
  // does not spill over.
  LineTo(context.Dc(), 8, 5);
  EXPECT_EQ(GetPixel(context.Dc(), 1, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(context.Dc(), 7, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(context.Dc(), 8, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(context.Dc(), 4, 4), RGB(0, 0, 0));

  // A selected object is not deleted; deselected, it is.
  EXPECT_FALSE(DeleteObject(red));
  SelectObject(context.Dc(), previous);
  EXPECT_TRUE(DeleteObject(red));
}

TEST(GdiTest, RoundRectFillsWithTheBrushAndOutlinesWithThePen) {
  MemoryContext context(20, 20);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ oldBrush = SelectObject(context.Dc(), green);
  RoundRect(context.Dc(), 0, 0, 20, 20, 8, 8);
  EXPECT_EQ(GetPixel(context.Dc(), 10, 10), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(context.Dc(), 10, 0), RGB(0, 0, 0));  // the stock black pen
  // With the null brush the second RoundRect draws just its outline, so the colour filled into the
  // middle must survive. This call also takes the green brush out of the context, which lets it be
  // deleted later.
  SelectObject(context.Dc(), GetStockObject(NULL_BRUSH));
  context.Fill({5, 5, 15, 15}, RGB(1, 2, 3));
  RoundRect(context.Dc(), 0, 0, 20, 20, 8, 8);
  EXPECT_EQ(GetPixel(context.Dc(), 10, 10), RGB(1, 2, 3));
  SelectObject(context.Dc(), oldBrush);
  DeleteObject(green);
}

TEST(GdiTest, BitmapInfoAndCompatibleBitmaps) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 7, 3);
  BITMAP info;
  ASSERT_EQ(GetObject(bitmap, sizeof(info), &info), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 3);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // A compatible bitmap offers no pointer to its pixels, unlike a section.
  EXPECT_EQ(info.bmBits, nullptr);
  SelectObject(dc, bitmap);
  // 6,2 is the last pixel of a 7 by 3 bitmap, so an answer other than CLR_INVALID shows the whole
  // size is reachable.
  EXPECT_EQ(GetPixel(dc, 6, 2), RGB(0, 0, 0));

  // One bitmap is in one context at a time.
  HDC other = CreateCompatibleDC(nullptr);
  // A null result means the selection was refused; the bitmap stays in the first context.
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  DeleteDC(other);
  DeleteDC(dc);
  // The bitmap was never deselected by hand. Deleting its context released it, so this deletion
  // succeeds.
  EXPECT_TRUE(DeleteObject(bitmap));

  BITMAPINFO bottomUp{};
  bottomUp.bmiHeader.biWidth = 4;
  // A positive height asks for rows from the bottom up, which is refused here with an error code.
  // Callers must pass a negative height, as MemoryContext does.
  bottomUp.bmiHeader.biHeight = 4;
  bottomUp.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  EXPECT_EQ(CreateDIBSection(nullptr, &bottomUp, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(GdiTest, GraphicsOnAContextDrawsIntoItsBitmapInsideItsClip) {
  MemoryContext context(20, 20);
  // Takes the left half out of the context's clip before the Graphics is made, so the Graphics has
  // to respect a limit it did not set.
  ExcludeClipRect(context.Dc(), 0, 0, 10, 20);
  {
    Gdiplus::Graphics graphics(context.Dc());
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    graphics.FillRectangle(&white, 0, 0, 20, 20);
    // Replacing the clip does not reach outside what the context allows.
    graphics.SetClip(Gdiplus::Rect(0, 0, 20, 20));
    graphics.FillRectangle(&white, 0, 0, 20, 20);
  }
  EXPECT_EQ(GetPixel(context.Dc(), 15, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(context.Dc(), 5, 5), RGB(0, 0, 0));
}

// Ink drawn with a GDI colour and read back as ARGB, and the other way round, names the same colour.
TEST(GdiTest, ColoursMeanTheSameInBothConventions) {
  // COLORREF keeps red in the low byte, so this value is 0x00563412, while ARGB writes the same
  // colour as 0xFF123456. Going to ARGB adds full alpha; going back drops the alpha.
  const COLORREF gdi = RGB(0x12, 0x34, 0x56);
  EXPECT_EQ(orva::gfx::ArgbFromColorRef(gdi), 0xFF123456u);
  EXPECT_EQ(orva::gfx::ColorRefFromArgb(0x80123456u), gdi);

  MemoryContext context(2, 1);
  // The left pixel is drawn by GDI and read as ARGB; the right one is drawn by GDI+ and read as a
  // COLORREF. A swap of red and blue in either direction would show.
  context.Fill({0, 0, 1, 1}, gdi);
  {
    Gdiplus::Graphics graphics(context.Dc());
    Gdiplus::SolidBrush brush{Gdiplus::Color(orva::gfx::ArgbFromColorRef(gdi))};
    graphics.FillRectangle(&brush, 1, 0, 1, 1);
  }
  std::unique_ptr<Gdiplus::Bitmap> copy(Gdiplus::Bitmap::FromHBITMAP(context.Bitmap(), nullptr));
  EXPECT_EQ(PixelAt(*copy, 0, 0), 0xFF123456u);
  EXPECT_EQ(GetPixel(context.Dc(), 1, 0), gdi);
}

TEST(GdiTest, GraphicsOutlivingItsContextAndSectionStillDrawsSafely) {
  auto context = std::make_unique<MemoryContext>(8, 8);
  Gdiplus::Graphics graphics(context->Dc());
  // Deletes the context and the section while the Graphics still refers to them. The fill is
  // checked by its status alone, since no pixels are left to read.
  context.reset();
  Gdiplus::SolidBrush brush{Gdiplus::Color(0xFFFFFFFF)};
  EXPECT_EQ(graphics.FillRectangle(&brush, 0, 0, 8, 8), Gdiplus::Ok);
}

TEST(GdiTest, BitmapFromGdiBitmapIsAnOpaqueCopy) {
  MemoryContext context(4, 4);
  context.Fill({0, 0, 4, 4}, RGB(10, 20, 30));
  std::unique_ptr<Gdiplus::Bitmap> copy(Gdiplus::Bitmap::FromHBITMAP(context.Bitmap(), nullptr));
  ASSERT_NE(copy, nullptr);
  // The section is repainted after the copy is taken, so a copy that shared its pixels would read
  // black. 10, 20, 30 is 0A, 14, 1E in hex.
  context.Fill({0, 0, 4, 4}, RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(*copy, 2, 2), 0xFF0A141Eu);
}

TEST(GdiTest, IconsKeepTheirAlphaOrUseTheirMask) {
  MemoryContext color(2, 1);
  MemoryContext mask(2, 1);
  color.Fill({0, 0, 2, 1}, RGB(255, 0, 0));
  mask.Fill({0, 0, 2, 1}, RGB(0, 0, 0));
  mask.Fill({1, 0, 2, 1}, RGB(255, 255, 255));  // white: transparent

  ICONINFO info;
  info.hbmColor = color.Bitmap();
  info.hbmMask = mask.Bitmap();
  // The colour pixels are all opaque here, so the mask decides: its black pixel stays red and its
  // white one becomes fully transparent.
  HICON opaque = CreateIconIndirect(&info);
  std::unique_ptr<Gdiplus::Bitmap> masked(Gdiplus::Bitmap::FromHICON(opaque));
  EXPECT_EQ(PixelAt(*masked, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(*masked, 1, 0), 0u);

  // The mask still marks this pixel transparent, so the expected result shows that alpha in the
  // colour bitmap outranks the mask. Undoing the premultiplication turns red 0x80 at alpha 0x80
  // back into 0xFF.
  color.Bits()[1] = 0x80800000u;  // half-transparent red, premultiplied
  HICON translucent = CreateIconIndirect(&info);
  std::unique_ptr<Gdiplus::Bitmap> withAlpha(Gdiplus::Bitmap::FromHICON(translucent));
  EXPECT_EQ(PixelAt(*withAlpha, 1, 0), 0x80FF0000u);

  ICONINFO back;
  ASSERT_TRUE(GetIconInfo(translucent, &back));
  EXPECT_NE(back.hbmColor, nullptr);
  // GetIconInfo hands out new bitmaps, not the ones the icon was made from, and the caller has to
  // delete them.
  EXPECT_NE(back.hbmColor, color.Bitmap());
  DeleteObject(back.hbmColor);
  DeleteObject(back.hbmMask);
  EXPECT_TRUE(DestroyIcon(opaque));
  EXPECT_TRUE(DestroyIcon(translucent));
}

TEST(GdiFontTest, TheDefaultGuiFontHasAFaceAndFamiliesAreListed) {
  LOGFONTW font;
  ASSERT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font), static_cast<int>(sizeof(LOGFONTW)));
  EXPECT_NE(font.lfFaceName[0], L'\0');
  EXPECT_EQ(Gdiplus::FontFamily(font.lfFaceName).GetLastStatus(), Gdiplus::Ok);

  struct Seen {
    bool tibetan = false;
    int count = 0;
  } seen;
  // The callback captures nothing, so it can convert to a plain function pointer, and its results
  // travel through lParam. Returning 1 asks for the next family.
  auto collect = [](const LOGFONTW* f, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    auto* s = reinterpret_cast<Seen*>(lParam);
    ++s->count;
    s->tibetan |= std::wstring(f->lfFaceName) == L"Tibetan Machine Uni";
    return 1;
  };
  EnumFontFamiliesExW(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&seen), 0);
  EXPECT_TRUE(seen.tibetan);

  // A face name narrows the list to that exact family; returning 0 stops early.
  LOGFONTW filter;
  std::wcscpy(filter.lfFaceName, L"Tibetan Machine Uni");
  Seen narrowed;
  EnumFontFamiliesExW(nullptr, &filter, collect, reinterpret_cast<LPARAM>(&narrowed), 0);
  EXPECT_EQ(narrowed.count, 1);
  int calls = 0;
  auto stop = [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return 0;
  };
  // The enumeration returns the callback's last value, so stopping at the first family gives 0
  // after one call.
  EXPECT_EQ(EnumFontFamiliesExW(nullptr, nullptr, stop, reinterpret_cast<LPARAM>(&calls), 0), 0);
  EXPECT_EQ(calls, 1);
}

class FontFileTest : public ProgramFolderTest {};

TEST_F(FontFileTest, OnlyRealFontFilesAreRegistered) {
  std::filesystem::path copy = Root() / "lesson.ttf";
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", copy);
  // The result is the number of fonts added, which may be more than one for a file.
  EXPECT_GE(AddFontResourceW(copy.wstring().c_str()), 1);

  std::filesystem::path notFont = Root() / "notes.ttf";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is tried. The .ttf ending alone must not be enough.
  std::ofstream(notFont) << "plain words";
  EXPECT_EQ(AddFontResourceW(notFont.wstring().c_str()), 0);
  EXPECT_EQ(AddFontResourceW((Root() / "missing.ttf").wstring().c_str()), 0);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Run in a child whose font configuration knows no fonts, so the family can only come from the file.
TEST_F(FontFileTest, ARegisteredFileMakesItsFamilyAvailable) {
  const std::filesystem::path tibetan = "/usr/share/fonts/truetype/tibetan-machine/TibetanMachineUni.ttf";
  // The same test plays two parts: with this variable set it is the child that checks the fonts,
  // and without it the parent that prepares and starts the child.
  if (std::getenv("ORVA_GFX_NO_FONTS") != nullptr) {
    // The family must be missing first, or finding it after the registration would prove nothing.
    ASSERT_EQ(Gdiplus::FontFamily(L"Tibetan Machine Uni").GetLastStatus(), Gdiplus::FontFamilyNotFound);
    ASSERT_EQ(AddFontResourceW(tibetan.wstring().c_str()), 1);
    EXPECT_EQ(Gdiplus::FontFamily(L"Tibetan Machine Uni").GetLastStatus(), Gdiplus::Ok);
    return;
  }
  std::filesystem::path config = Root() / "no-fonts.conf";
  // The configuration names a cache folder inside the test's own folder but no font folder, so
  // fontconfig finds no fonts.
  std::ofstream(config) << "<?xml version=\"1.0\"?><fontconfig><cachedir>" << (Root() / "cache").string()
                        << "</cachedir></fontconfig>";
  // Both variables are set in this process for the child to inherit, so they must come before
  // RunChild. They are removed right after it, so that later tests see the usual fonts.
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  setenv("ORVA_GFX_NO_FONTS", "1", 1);
  // Starts this same executable, limited to this one test.
  ChildResult child = RunChild(std::filesystem::read_symlink("/proc/self/exe"),
                               {"--gtest_filter=FontFileTest.ARegisteredFileMakesItsFamilyAvailable"});
  unsetenv("ORVA_GFX_NO_FONTS");
  unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(child.exitCode, 0) << child.output;
  // A filter that matches no test also exits with 0, so the output must show that one test really
  // passed.
  EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

}  // namespace
}  // namespace orva::test
