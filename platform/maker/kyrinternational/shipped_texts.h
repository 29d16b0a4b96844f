// The texts the localisation library ships, one row a key: Chinese, English.
// Formats name their conversions as the program passes them (%d, %lld, %ls).
#pragma once

struct ShippedText {
  const char* key;
  const wchar_t* zhCN;
  const wchar_t* enUS;
};

inline constexpr ShippedText kShippedTexts[] = {
    {"STRINGID_CHOOSE_SUITABLE_FILE", L"请选择合适的升级文件", L"Please choose a suitable upgrade file"},
    {"STRINGID_COMMON_TEACHER_NETWORK_BREAK", L"教师端网络已断开，请检查网络", L"The teacher's network is down; please check it"},
    {"STRINGID_DISPATCH_COMPLETE", L"分发完成", L"Dispatch complete"},
    {"STRINGID_DISPATCH_IP_ADDRESS", L"IP地址", L"IP address"},
    {"STRINGID_DISPATCH_PROGRESS", L"进度", L"Progress"},
    {"STRINGID_DISPATCH_STATUS", L"状态", L"Status"},
    {"STRINGID_INFO_OK", L"确定", L"OK"},
    {"STRINGID_INFO_TIPS", L"提示", L"Notice"},
    {"STRINGID_NETWORK_CHECK_NETWORK", L"网络连接已断开，请检查网络", L"The network connection was lost; please check the network"},
    {"STRINGID_SYNC_ASSIST", L"同步助手", L"Sync assistant"},
    {"STRINGID_UPDATE_ASSIST_CANCEL_UPGRADE", L"已取消升级", L"Upgrade cancelled"},
    {"STRINGID_UPDATE_ASSIST_DEVICE_DISCONNECT", L"设备已断开连接", L"Device disconnected"},
    {"STRINGID_UPDATE_ASSIST_DISPATCHING", L"正在分发", L"Dispatching"},
    {"STRINGID_UPDATE_ASSIST_DISPATCH_COMPLETE", L"分发完成", L"Dispatch complete"},
    {"STRINGID_UPDATE_ASSIST_INSTALL_FAIL", L"安装失败", L"Installation failed"},
    {"STRINGID_UPDATE_ASSIST_INSTALL_FAIL_BY_NO_DISKSPACE", L"磁盘空间不足，安装失败", L"Installation failed: not enough disk space"},
    {"STRINGID_UPDATE_ASSIST_NOT_STANDARD", L"不是标准升级包", L"Not a standard package"},
    {"STRINGID_UPDATE_ASSIST_RECV_FILE_FAIL", L"接收文件失败", L"Receiving the file failed"},
    {"STRINGID_UPDATE_ASSIST_RECV_FILE_FAIL_BY_NO_DISKSPACE", L"磁盘空间不足，接收文件失败", L"Receiving the file failed: not enough disk space"},
    {"STRINGID_UPDATE_ASSIST_SYNCING", L"正在同步", L"Syncing"},
    {"STRINGID_UPDATE_ASSIST_SYNC_FAIL", L"同步失败", L"Sync failed"},
    {"STRINGID_UPDATE_ASSIST_SYNC_SUCCESS", L"同步成功", L"Sync succeeded"},
    {"STRINGID_UPDATE_ASSIST_UNKNOW_ERROR", L"未知错误", L"Unknown error"},
    {"STRINGID_UPDATE_ASSIST_WAIT_DISPATCH", L"等待分发", L"Waiting for dispatch"},
    {"STRINGID_UPGRADE_CANCEL", L"取消", L"Cancel"},
    {"STRINGID_UPGRADE_FAIL_NUM", L"失败 %d 台", L"%d device failed"},
    {"STRINGID_UPGRADE_FAIL_NUM_PLURAL", L"失败 %d 台", L"%d devices failed"},
    {"STRINGID_UPGRADE_FILE_INFO", L"%ls（%lld MB）", L"%ls (%lld MB)"},
    {"STRINGID_UPGRADE_IMPORT_PACKAGE", L"导入升级包", L"Import package"},
    {"STRINGID_UPGRADE_IMPORT_PACKAGE_FAIL", L"导入升级包失败", L"Importing the package failed"},
    {"STRINGID_UPGRADE_IMPORT_VERSION_ILLEGAL", L"升级包版本不合法", L"The package's version is not allowed"},
    {"STRINGID_UPGRADE_NO_SYNC_DEVICE", L"没有需要同步的设备", L"No device needs syncing"},
    {"STRINGID_UPGRADE_PROMPT", L"将设备升级到最新版本", L"Bring the devices to the latest version"},
    {"STRINGID_UPGRADE_RATE", L"进行中 %d，成功 %d，失败 %d", L"In progress %d, succeeded %d, failed %d"},
    {"STRINGID_UPGRADE_STUDENT_VERSION", L"学生端版本", L"Student version"},
    {"STRINGID_UPGRADE_SUCCESS_NUM", L"成功 %d 台", L"%d device succeeded"},
    {"STRINGID_UPGRADE_SUCCESS_NUM_PLURAL", L"成功 %d 台", L"%d devices succeeded"},
    {"STRINGID_UPGRADE_SUMMARY", L"共 %d 台设备，%d 台可升级到 %ls（%ls）", L"%d devices, %d can be upgraded to %ls (%ls)"},
    {"STRINGID_UPGRADE_SYNC_AGAIN", L"再次同步", L"Sync again"},
    {"STRINGID_UPGRADE_SYNC_COMPLETE", L"所有设备已同步完成", L"Every device is already synced"},
    {"STRINGID_UPGRADE_TEACHER_VERSION", L"目标版本", L"Target version"},
    {"STRINGID_UPGRAGE_FINISH", L"同步结束", L"Sync finished"},
    {"STRINGID_UPGRAGE_RESTART", L"重新同步", L"Sync again"},
    {"STRINGID_UPGRAGE_REST_TIME", L"，剩余约 %d 分 %d 秒", L", about %d min %d s left"},
    {"STRINGID_UPGRAGE_RUNNING", L"正在升级 %d/%d 台设备到 %ls（%ls）", L"Upgrading %d/%d devices to %ls (%ls)"},
    {"STRINGID_UPGRAGE_START", L"开始同步", L"Start sync"},
};
static_assert(sizeof(kShippedTexts) / sizeof(kShippedTexts[0]) == 46);
