// Settings of the login pane beside the code that reads them.
#pragma once

#include "app/settings/setting_keys.h"

namespace setting {
// The service that keeps each account's last course selection (plain HTTP, port 80).
inline constexpr SSettingKey kChapterHost{L"EduPlatformSetting", L"ChapterHost", L"chapter.orvashow.example"};
}  // namespace setting

namespace setting {
// The outside providers' authorisation hosts and the client id each issued for the program.
inline constexpr SSettingKey kWeiboAuthHost{L"OutsideLogin", L"WeiboHost", L"api.weibo.example"};
inline constexpr SSettingKey kWeiboClientId{L"OutsideLogin", L"WeiboClientId", L"orvashow-weibo"};
inline constexpr SSettingKey kQqAuthHost{L"OutsideLogin", L"QqHost", L"graph.qq.example"};
inline constexpr SSettingKey kQqClientId{L"OutsideLogin", L"QqClientId", L"orvashow-qq"};
inline constexpr SSettingKey kMakerAuthHost{L"OutsideLogin", L"MakerHost", L"account.orvashow.example"};
inline constexpr SSettingKey kMakerClientId{L"OutsideLogin", L"MakerClientId", L"orvashow-desktop"};
inline constexpr SSettingKey kWeChatAuthHost{L"OutsideLogin", L"WeChatHost", L"open.weixin.example"};
inline constexpr SSettingKey kWeChatClientId{L"OutsideLogin", L"WeChatClientId", L"orvashow-wechat"};
inline constexpr SSettingKey kRegionalAuthHost{L"OutsideLogin", L"RegionalHost", L"edu.region.example"};
}  // namespace setting
