// Answers about the machine for statistics, crash reports, the phone relay
// and module registration: the system's name and version, an adapter's
// hardware address, the local IPv4 address, a host's address and whether a
// module file is built for a 64-bit processor. Stateless and re-entrant.
#pragma once

#include <string>
#include <vector>

#include "core/identity/adapter_list.h"

inline constexpr wchar_t kOsNameUnknown[] = L"获取版本失败";

// "NAME VERSION_ID" from os-release text ("Debian GNU/Linux 12"); the failure
// text when it names nothing.
std::wstring OsNameFromRelease(const std::string& osRelease);
std::wstring GetOsName();  // from /etc/os-release

// The first adapter that is wired (or whose description names "PCI"): its
// address bytes as upper-case hex digits; empty when none.
std::string MacAddressOf(const std::vector<SAdapterInfo>& adapters);
bool GetMacAddressFromAdapters(std::string& mac);

// The first address of the wired, then the wireless physical adapters; empty when none.
std::string GetLocalIpAddress();

// The host's first IPv4 address in dotted form; empty when it does not resolve.
std::string Domain2Ip(const std::string& host);

// True when the file's PE header names an x64 or IA-64 machine.
bool IsImage64Bit(const std::string& path);

// Messages from other processes of the user already reach our windows
// (the window layer checks the sender's user), so there is no filter to open.
int AllowMessagesThroughFilter();
