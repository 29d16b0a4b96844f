// The GDI calls: memory device contexts over 32-bit bitmaps, copying between
// them, filling, lines, regions and clipping, text in a rectangle, fonts and
// icons. Coordinates are device pixels; colours are COLORREF (0x00BBGGRR).
// What GDI draws is opaque; BitBlt copies pixels as they are, alpha included.
//
// Failing calls return null, FALSE or ERROR and set the thread's last error.
#pragma once

#include "platform/gfx/gdi_types.h"

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObjectW(HGDIOBJ object, int size, void* out);
inline int GetObject(HGDIOBJ object, int size, void* out) { return GetObjectW(object, size, out); }
HGDIOBJ GetStockObject(int kind);

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Only 32-bit top-down, uncompressed sections; the bits stay valid until the bitmap is deleted.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
// Source pixels are premultiplied when AC_SRC_ALPHA is set, as in a 32-bit section.
BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
COLORREF GetPixel(HDC dc, int x, int y);

HBRUSH CreateSolidBrush(COLORREF color);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
BOOL PtInRegion(HRGN region, int x, int y);
int SelectClipRgn(HDC dc, HRGN region);  // null: no clip
int GetClipBox(HDC dc, RECT* rect);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);
COLORREF SetBkColor(HDC dc, COLORREF color);
HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, const WCHAR* faceName);
// With DT_CALCRECT nothing is drawn: the rectangle is set to the text's extent.
// Returns the text's height (with DT_VCENTER or DT_BOTTOM, the offset of its bottom from the top), 0 on failure.
int DrawTextW(HDC dc, const WCHAR* text, int length, RECT* rect, UINT format);
// The number of font faces the file adds, 0 when none.
// One line of the text in the selected font, without prefix processing.
BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int length, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
int AddFontResourceW(const WCHAR* file);
// Calls back once per installed family until the callback returns 0; returns its last answer.
int EnumFontFamiliesExW(HDC dc, const LOGFONTW* filter, FONTENUMPROCW callback, LPARAM lParam, DWORD flags);

// Icons from .ico files (IMAGE_ICON with LR_LOADFROMFILE); a size of 0 takes the
// file's own, or the standard icon size with LR_DEFAULTSIZE. The handle is an HICON.
HANDLE LoadImageW(HINSTANCE instance, const WCHAR* name, UINT type, int width, int height, UINT flags);
HICON CreateIconIndirect(const ICONINFO* info);
// The bitmaps returned are copies the caller deletes.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);
