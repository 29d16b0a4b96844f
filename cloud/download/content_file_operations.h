// The personal cloud drive's file operations, sent straight to the engine and
// answered to the caller's delegate with the engine's record: a visitor
// session for a path (search host, no credentials, as the service expects),
// deleting a static file and renaming an entry (content-service host, under the
// caller's session). The path and the session are percent-encoded into the
// address, so no name can add a parameter or end the path early; an address
// past 1023 characters queues nothing (0). Any thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

uint32_t ZVCloudRequestVisitorSession(const CHttpDelegateBase& completion, const std::wstring& path, void* listener);
uint32_t ZVCloudDeleteStaticFile(const CHttpDelegateBase& completion, const std::wstring& path,
                                 const std::wstring& session, void* listener);
uint32_t ZVCloudRenameDentry(const CHttpDelegateBase& completion, const std::wstring& path,
                             const std::wstring& newName, const std::wstring& session, void* listener);
