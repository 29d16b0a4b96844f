// File-type icons as the shell gives them: the type is found from the file
// name's extension in the desktop's shared MIME database, its icon in the
// icon theme (Adwaita, then hicolor), at 32 pixels for SHGFI_ICON and 16 with
// SHGFI_SMALLICON. The caller destroys the icon.
#pragma once

#include "platform/gfx/gdi_types.h"

inline constexpr UINT SHGFI_ICON = 0x000000100;
inline constexpr UINT SHGFI_SMALLICON = 0x000000001;
inline constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000000010;

struct SHFILEINFOW {
  HICON hIcon = nullptr;
  int iIcon = 0;
  DWORD dwAttributes = 0;
  WCHAR szDisplayName[260] = {};
  WCHAR szTypeName[80] = {};
};

// Non-zero when an icon was found (then `info->hIcon` holds it); 0 otherwise.
DWORD_PTR SHGetFileInfoW(const WCHAR* path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags);
