#include "core/helpers/uc_error_table.h"

#include <array>

namespace {

struct SUCError {
  const wchar_t* name;
  int code;
};

// Order matters: six names appear twice and always give their first code.
constexpr std::array<SUCError, 34> kUCErrors = {{
    {L"UC/REQUIRE_ARGUMENT", 230000},
    {L"UC/INVALID_ARGUMENT", 230001},
    {L"UC/ACCOUNT_NOT_EXIST", 230002},
    {L"UC/THIRD_ACCOUNT_NOT_EXIST", 230003},
    {L"UC/PASSWORD_NOT_CORRECT", 230004},
    {L"UC/LOGIN_FAILURE", 230005},
    {L"UC/ACCOUNT_UN_ENABLE", 230006},
    {L"UC/THIRD_PART_LOGIN_FAILURE", 230007},
    {L"UC/AUTH_INVALID_TOKEN", 230008},
    {L"UC/AUTH_TOKEN_EXPIRED", 230009},
    {L"UC/PASSWORD_SAME", 230010},
    {L"ADMIN/USER_IS_NOT_TEACHER", 230011},
    {L"ADMIN/USER_NOT_FOUND", 230012},
    {L"CLASS_NOT_FOUND", 230013},
    {L"UC/PHONE_HAS_REGISTER", 230014},
    {L"USER/CHECK_CODE_INVALID", 230015},
    {L"USER/LOGIN_NAME_INVALID", 230016},
    {L"USER/LOGIN_NAME_HAS_REGISTER", 230017},
    {L"UC/PHONE_NUMBER_FORMAT_INVALID", 230018},
    {L"UC/PHONE_HAS_REGISTER", 230019},
    {L"UC/SMS_SEND_FAILURE", 230020},
    {L"UC/USER_NOT_EXIST", 230021},
    {L"UC/SMS_EXPIRED", 230022},
    {L"UC/SMS_INVALID", 230023},
    {L"USER/CHECK_CODE_TYPE_INVALID", 230024},
    {L"USER/EMAIL_CHECK_CODE_INVALID", 230025},
    {L"USER/EMAIL_CHECK_CODE_EXPIRED", 230026},
    {L"UC/PASSWORD_INVALID", 230027},
    {L"UC/PASSWORD_SAME", 230028},
    {L"UC/PASSWORD_NOT_CORRECT", 230029},
    {L"UC/LOGIN_FAILURE", 230030},
    {L"UC/NONCE_INVALID", 230031},
    {L"UC/AUTH_INVALID_TOKEN", 230032},
    {L"UC/AUTH_TOKEN_EXPIRED", 230033},
}};

}  // namespace

std::optional<int> FindUCErrorCode(const std::wstring& name) {
  for (const SUCError& entry : kUCErrors) {
    if (name == entry.name) {
      return entry.code;
    }
  }
  return std::nullopt;
}
