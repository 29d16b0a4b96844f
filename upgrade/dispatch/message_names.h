// The classroom bus names the assistant sends and handles.
#pragma once

inline constexpr const char* kMsgDeviceStatusSyn = "Activity_DeviceStatusSyn";
inline constexpr const char* kMsgResourceState = "Activity_ResourceState";
inline constexpr const char* kMsgVersionVerify = "Activity_VersionVerify";
inline constexpr const char* kMsgUpgrade = "Activity_Upgrade";
inline constexpr const char* kMsgResourceManage = "Activity_ResourceManage";
inline constexpr const char* kMsgResourceDispatch = "Activity_ResourceDispatch";
inline constexpr const char* kMsgUserDisconnect = "UserDisconnect";
inline constexpr const char* kMsgNetworkStatusChange = "Network_Status_Change";

// The handler's registrations, in order.
inline constexpr const char* kHandledMessages[] = {
    kMsgResourceManage, kMsgUpgrade,        kMsgVersionVerify,  kMsgResourceState,
    kMsgResourceDispatch, kMsgDeviceStatusSyn, kMsgUserDisconnect, kMsgNetworkStatusChange,
};

inline constexpr const wchar_t* kEventUpgradeStart = L"Global\\EVENT_UPGRADE_START";
inline constexpr const wchar_t* kEventUpgradeStop = L"Global\\EVENT_UPGRADE_STOP";
inline constexpr const wchar_t* kEventUpgradeExit = L"Global\\EVENT_UPGRADE_EXIT";
