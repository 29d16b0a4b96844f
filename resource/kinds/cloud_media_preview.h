// The preview the media handlers share: the file is downloaded (listed, so
// the cards and the download manager show it) and opened with the program
// the desktop gives its kind, but only while the card that asked is still the
// handler's trigger and on screen, and only when what arrived is a plain file
// inside the cache that nothing would run.
#pragma once

#include <string>

#include "resource/handler/cloud_resource_handler.h"

// A regular file inside the cache root that is no program, script or desktop entry.
bool IsOpenableDownload(const std::wstring& path);

// The parameters of a preview download whose end opens the file.
CInvokeParamer* MakeOpeningPreview(CCloudResourceHandler& handler);
