// Telling the desktop that something its shell shows has changed. Of the
// notices only "file associations changed" means anything here: the desktop
// reads associations from caches built out of the user's desktop entries and
// MIME packages, so that notice rebuilds both caches, the desktop entries'
// with update-desktop-database on $XDG_DATA_HOME/applications and the MIME
// database with update-mime-database on $XDG_DATA_HOME/mime, and returns once
// both tools have ended (each is given 10 s, then ended). A cache with
// nothing to be built from (no applications folder, no mime/packages folder)
// is left alone, and every other notice does nothing.
//
// The notice itself cannot fail, as on Windows; a tool that could not be
// started leaves ERROR_FILE_NOT_FOUND as the last error, one that failed or
// was ended ERROR_GEN_FAILURE, for callers that log it. The caches stay as the
// tool left them. Any thread may call it; it waits for the tools.
#pragma once

#include "platform/win/win_types.h"

inline constexpr LONG SHCNE_ASSOCCHANGED = 0x08000000;
inline constexpr UINT SHCNF_IDLIST = 0x0000;

void SHChangeNotify(LONG eventId, UINT flags, const void* item1, const void* item2);
