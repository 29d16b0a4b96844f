// The zip library bin\Dirudodid.dll, loaded on a holder's first use. Each use
// of the library keeps a holder of its own.
#pragma once

#include <string>

#include "platform/win/dynamic_library.h"

struct SZipLibraryHolder {
  bool loaded = false;  // set only once the library loaded
  HMODULE module = nullptr;
};

// True when the archive at path holds a ppt or pptx file; false when it does
// not, or the library or its export is missing.
bool LoadZipDllFind(SZipLibraryHolder& holder, const std::wstring& path);
// The same question with a holder of its own, for callers that ask once.
bool HasPresentationInPack(const std::wstring& path);
