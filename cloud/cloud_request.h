// The requests of the teaching-resource platform: each helper turns a path on
// one of the platform's hosts into a task of the transfer engine with the
// header lines that host expects, and returns the task id (0: not queued).
// They keep no state; the hosts are read once at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

class CHttpTaskManager;
class ICloudUser;

// Wires the engine, the account and the token round together and loads the hosts.
int ZVCloudInitialize(CHttpTaskManager* engine, ICloudUser* user);

uint32_t ZVCloudDownload(std::wstring path, const CHttpDelegateBase& completion, void* listener, bool handOver);
uint32_t ZVCloudDownloadWithProgress(const CHttpDelegateBase& data, std::wstring path,
                                     const CHttpDelegateBase& completion, void* listener, bool handOver);
uint32_t ZVCloudDownloadEx(void* listener, const std::wstring& path, const std::wstring& extraHeaders,
                           const std::wstring& method, const std::string& body, const CHttpDelegateBase& completion);
uint32_t ZVCloudGetJson(const CHttpDelegateBase& completion, const std::wstring& path);
uint32_t ZVCloudSearchPost(const std::wstring& path, const std::wstring& searchKey,
                           const CHttpDelegateBase& completion);

// The header text of a search-service request: JSON content type, then the
// MAC authorisation (signed in) or the visitor organisation line.
std::wstring MakeSearchHeaders(const std::wstring& method, const std::wstring& path);
// The header text of a lifecycle request: API-key line, then MAC (signed in)
// or bearer authorisation, without a closing line end.
std::wstring MakeLifecycleHeaders(const std::wstring& extraHeaders, const std::wstring& method,
                                  const std::wstring& path);
