#include "app/settings/setting_keys.h"

#include <array>

namespace setting {

namespace {
constexpr std::array kAllKeys{
    &kMainHwnd,
    &kPPTMode,
    &kLoSupportMode,
    &kAutoLogin,
    &kBearerTokens,
    &kLCBearerTokens,
    &kBookGuid,
    &kChapterGuid,
    &kCourseRecord,
    &kGradeText,
    &kDefaultSetting,
    &kUploadLast,
    &kIcon,
    &kIconChanged,
    &kClassName,
    &kStatisticsKey,
    &kPassword,
    &kUsePassword,
    &kNotAutoLogin,
    &kOpenMode,
    &kAutoRun,
    &kLanguageItem,
    &kNotPackTip,
    &kIsVIP,
    &kDevType,
    &kIsCreateSysList,
    &kInsertedPictures,
    &kInsertedFlash,
    &kInsertedVideos,
    &kDataDate,
    &kCloudFileCourse,
    &kCloudFileVideo,
    &kCloudFileImage,
    &kCloudFileFlash,
    &kCloudFileVolume,
    &kCloudFileQuestion,
    &kCloudFileCoursewareObjects,
    &kCloudFilePPTTemplate,
    &kCloudFile3DResource,
    &kCloudFileVRResource,
    &kCloudFileAssets,
    &kBoxElectBook,
    &kBoxSubjectTool,
    &kBoxSchoolBasedResource,
    &kLCHost,
    &kCDNCSHost,
    &kCSHost,
    &kUCHost,
    &kOrvashowHost,
    &kUserHost,
    &kAdminHost,
    &kHomeworkHost,
    &kSSOHost,
    &kHomeworkAssignments,
    &kLibraryHost,
    &kSearchHost,
    &kHelpHost,
    &kUserCenterOrg,
    &kDumpExitStatus,
    &kDumpAddress,
};
}  // namespace

std::span<const SSettingKey* const> AllKeys() { return kAllKeys; }

}  // namespace setting
