// A classroom plug-in host whose unpack status the routing tests choose. It
// lives in a file of its own because the plug-in host's account-side
// interface shares its name with the frame's service of the same plug-in.
#pragma once

namespace orva::test {

// Installs a host answering `status` and asking for the toast when `toast`; Reset puts the default back.
void SetClassroomPluginStatus(int status, bool toast);
void ResetClassroomPlugin();
inline constexpr int kClassroomPluginReady = 4;

}  // namespace orva::test
