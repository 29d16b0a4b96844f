// The request of the outside content source's own service (its lessons and
// their category trees). That service is not the resource platform: it gets
// plain GETs with a JSON content type and never the platform's API key or the
// teacher's authorisation, which must not leave for another service's host.
#pragma once

#include <cstdint>
#include <string>

#include "app/settings/setting_keys.h"
#include "core/events/http_delegate.h"

namespace setting {
// The content source's host; empty while none is configured.
inline constexpr SSettingKey kContentSourceHost{L"EduPlatformSetting", L"VexaHost", L""};
}  // namespace setting

// Task id, 0 when nothing was queued (also while no host is configured).
uint32_t ZVCloudVexaDownload(const CHttpDelegateBase& completion, void* listener, const std::wstring& path,
                             bool handOver);

// The index paths whose answers are the classify and the material trees.
std::wstring GetVexaClassifyIndexPath();
std::wstring GetVexaMaterialIndexPath();
