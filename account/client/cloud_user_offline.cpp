// The users-info cache: a snapshot of every online session, so the login
// pane can open one again while the user centre cannot be reached.
#include "account/client/zv_cloud_user.h"
#include "account/store/password_verifier.h"
#include "account/store/users_info_file.h"

bool CZVCloudUser::LoadUsersInfo() { return LoadUsersInfoFile(usersInfo); }

bool CZVCloudUser::SaveUsersInfo() { return SaveUsersInfoFile(usersInfo); }

CUserInfoSnapshot CZVCloudUser::MakeUserSnapshot() const {
  CUserInfoSnapshot snapshot;
  snapshot.uid = userId;
  snapshot.mode = freeMode;
  snapshot.username = GetUserName();
  snapshot.nickname = GetNickName();
  snapshot.token = GetAccessToken();
  snapshot.mackey = GetMacKey();
  snapshot.classid = GetClassId();
  snapshot.studentinfo = GetStudentInfo();
  snapshot.groupinfo = GetGroupInfo();
  snapshot.deviceinfo = GetDeviceInfo();
  snapshot.gradelist = GetGradeList();
  if (loginSource == 0 && !attemptPassword.empty()) {
    snapshot.ptoken = MakePasswordVerifier(attemptPassword);
  }
  return snapshot;
}

bool CZVCloudUser::SaveCurrentUser() {
  const CUserInfoSnapshot snapshot = MakeUserSnapshot();
  if (loginSource == 0 && !attemptLoginName.empty()) {
    usersInfo[attemptLoginName] = snapshot;
  }
  for (const std::wstring& key : {userName, nickName}) {
    if (!key.empty()) {
      usersInfo[key] = snapshot;
    }
  }
  SaveUsersInfo();
  return true;
}

bool CZVCloudUser::RestoreUser() {
  const auto found = usersInfo.find(attemptLoginName);
  if (found == usersInfo.end() || !MatchesPasswordVerifier(found->second.ptoken, attemptPassword)) {
    return false;
  }
  const CUserInfoSnapshot& snapshot = found->second;
  userId = snapshot.uid;
  freeMode = snapshot.mode;
  if (freeMode == 1) {
    ClearClassInfo();
  }
  userName = snapshot.username;
  nickName = snapshot.nickname;
  accessToken = snapshot.token;
  macKey = snapshot.mackey;
  classId = snapshot.classid;
  SetStudentInfo(snapshot.studentinfo);
  SetGroupInfo(snapshot.groupinfo);
  SetDeviceInfo(snapshot.deviceinfo);
  SetGradeList(snapshot.gradelist);
  for (int32_t* flag : {&userInfoArrived, &schoolInfoArrived, &studentsArrived, &groupsArrived, &devicesArrived,
                        &libraryAuthArrived}) {
    *flag = 1;
  }
  studentListChanged = 1;
  offline = 1;
  return true;
}
