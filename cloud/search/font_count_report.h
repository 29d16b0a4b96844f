// Tells the font count service which font the font installer is about to
// download: a POST of {"fontname": name} to its host. Any thread; the reply
// reaches the caller's completion on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

// The task id of the queued request, 0 when nothing was queued.
uint32_t ReportFontName(const CHttpDelegateBase& completion, const std::wstring& path, const std::wstring& fontName,
                        void* listener);
