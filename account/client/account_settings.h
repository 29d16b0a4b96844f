// Values the deployment supplies with its user centre, kept in
// Setting\Config.ini [EduPlatformSetting] with placeholder defaults: the salt
// of the password digest, the two service accounts and their password
// digests, the lifecycle placeholder token, and the public key that
// encrypts the passwords of the account requests.
#pragma once

#include "app/settings/setting_keys.h"

namespace setting {
// Two characters of the system code page, then eleven printable ASCII ones.
inline constexpr SSettingKey kPasswordSalt{L"EduPlatformSetting", L"PasswordSalt", L"盐值placeholder", true};
inline constexpr SSettingKey kBearerAccountName{L"EduPlatformSetting", L"BearerAccountName", L"pavlet"};
inline constexpr SSettingKey kBearerAccountDigest{L"EduPlatformSetting", L"BearerAccountDigest",
                                                  L"00000000000000000000000000000000", true};
inline constexpr SSettingKey kLCAccountName{L"EduPlatformSetting", L"LCAccountName", L"orvashow"};
inline constexpr SSettingKey kLCAccountDigest{L"EduPlatformSetting", L"LCAccountDigest",
                                              L"00000000000000000000000000000000", true};
inline constexpr SSettingKey kLCPlaceholderToken{L"EduPlatformSetting", L"LCPlaceholderToken", L"", true};
// PEM text with its line breaks written as "\n".
inline constexpr SSettingKey kAccountRsaPublicKey{L"EduPlatformSetting", L"AccountRsaPublicKey", L""};
}  // namespace setting
