/*
 * Answers the phone logon from the cloud user service, fetched anew in each call; without a
 * service nobody counts as logged in and a request time is dropped.
 */
#include "remote/processor/program_phone_neighbours.h"

#include <memory>

#include "account/client/zv_cloud_user.h"

bool CCloudUserPhoneAccount::Exists() { return GetCloudUserService() != nullptr; }

bool CCloudUserPhoneAccount::IsTeacherLoggedIn() {
  const CZVCloudUser* account = GetCloudUserService();
  return account != nullptr && account->userId != 0;
}

void CCloudUserPhoneAccount::SetPhoneLoginRequestTime(int64_t seconds) {
  if (CZVCloudUser* account = GetCloudUserService()) account->handoverTime = seconds;
}

void InstallProgramPhoneNeighbours() {
  PhoneAccount::Install(std::make_shared<CCloudUserPhoneAccount>());
}
