// Every section and key of Setting\Config.ini, with the default a reader
// passes when the key is missing. Callers name a key by its constant
// (GetAppSettings()->ReadString(setting::kAutoLogin)) so that the section, the
// spelling and the default live in one place. Keys marked secret hold
// credentials and are stored protected for the current user.
#pragma once

#include <span>

struct SSettingKey {
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* defaultValue;  // as text; integer keys parse it
  bool secret = false;
};

namespace setting {

// config
inline constexpr SSettingKey kMainHwnd{L"config", L"MainHwnd", L"0"};
inline constexpr SSettingKey kPPTMode{L"config", L"PPTMode", L"-1"};  // missing: chosen at frame creation
inline constexpr SSettingKey kLoSupportMode{L"config", L"LoSupportMode", L"0"};
inline constexpr SSettingKey kAutoLogin{L"config", L"AutoLogin", L"false"};
inline constexpr SSettingKey kBearerTokens{L"config", L"BearerTokens", L"", true};
inline constexpr SSettingKey kLCBearerTokens{L"config", L"LCBearerTokens", L"", true};
inline constexpr SSettingKey kBookGuid{L"config", L"BookGuid", L""};
inline constexpr SSettingKey kChapterGuid{L"config", L"ChapterGuid", L""};
inline constexpr SSettingKey kCourseRecord{L"config", L"CourseRecord", L""};
inline constexpr SSettingKey kGradeText{L"config", L"GradeText", L""};
inline constexpr SSettingKey kDefaultSetting{L"config", L"DefaultSetting", L""};
inline constexpr SSettingKey kUploadLast{L"config", L"UploadLast", L"true"};
inline constexpr SSettingKey kIcon{L"config", L"Icon", L""};
inline constexpr SSettingKey kIconChanged{L"config", L"IconChanged", L"0"};
inline constexpr SSettingKey kClassName{L"config", L"ClassName", L""};
inline constexpr SSettingKey kStatisticsKey{L"config", L"statisticskey", L""};
// Option
inline constexpr SSettingKey kPassword{L"Option", L"password", L"", true};
inline constexpr SSettingKey kUsePassword{L"Option", L"usePassword", L""};
inline constexpr SSettingKey kNotAutoLogin{L"Option", L"notAutoLogin", L"false"};
inline constexpr SSettingKey kOpenMode{L"Option", L"openMode", L""};
inline constexpr SSettingKey kAutoRun{L"Option", L"autoRun", L""};
inline constexpr SSettingKey kLanguageItem{L"Option", L"languageItem", L"0"};
inline constexpr SSettingKey kNotPackTip{L"Option", L"notPackTip", L""};
inline constexpr SSettingKey kIsVIP{L"Option", L"IsVIP", L""};
inline constexpr SSettingKey kDevType{L"Option", L"devtype", L"mobile"};
inline constexpr SSettingKey kIsCreateSysList{L"Option", L"IsCreateSysList", L""};
// Insert
inline constexpr SSettingKey kInsertedPictures{L"Insert", L"Picture", L"0"};
inline constexpr SSettingKey kInsertedFlash{L"Insert", L"Flash", L"0"};
inline constexpr SSettingKey kInsertedVideos{L"Insert", L"Video", L"0"};
// Data: cached cloud counts, valid while Date is less than 43200 s old
inline constexpr SSettingKey kDataDate{L"Data", L"Date", L""};
inline constexpr SSettingKey kCloudFileCourse{L"Data", L"CloudFileCourse", L""};
inline constexpr SSettingKey kCloudFileVideo{L"Data", L"CloudFileVideo", L""};
inline constexpr SSettingKey kCloudFileImage{L"Data", L"CloudFileImage", L""};
inline constexpr SSettingKey kCloudFileFlash{L"Data", L"CloudFileFlash", L""};
inline constexpr SSettingKey kCloudFileVolume{L"Data", L"CloudFileVolume", L""};
inline constexpr SSettingKey kCloudFileQuestion{L"Data", L"CloudFileQuestion", L""};
inline constexpr SSettingKey kCloudFileCoursewareObjects{L"Data", L"CloudFileCoursewareObjects", L""};
inline constexpr SSettingKey kCloudFilePPTTemplate{L"Data", L"CloudFilePPTTemplate", L""};
inline constexpr SSettingKey kCloudFile3DResource{L"Data", L"CloudFile3DResource", L""};
inline constexpr SSettingKey kCloudFileVRResource{L"Data", L"CloudFileVRResource", L""};
inline constexpr SSettingKey kCloudFileAssets{L"Data", L"CloudFileAssets", L""};
// SearchOptions: a box is hidden when its value is "false" or missing
inline constexpr SSettingKey kBoxElectBook{L"SearchOptions", L"boxelectbook", L"false"};
inline constexpr SSettingKey kBoxSubjectTool{L"SearchOptions", L"boxSubjectTool", L"false"};
inline constexpr SSettingKey kBoxSchoolBasedResource{L"SearchOptions", L"boxSchoolBasedResource", L"false"};
// EduPlatformSetting: the service hosts; the built-in values are placeholders
// that an installation (or a test) replaces. The engine puts the scheme before
// a host itself, so hosts are bare names; the homework remark list is a whole
// page address.
inline constexpr SSettingKey kLCHost{L"EduPlatformSetting", L"LCHost", L"lc.orvashow.example"};
inline constexpr SSettingKey kCDNCSHost{L"EduPlatformSetting", L"CDNCSHost", L"cdncs.orvashow.example"};
inline constexpr SSettingKey kCSHost{L"EduPlatformSetting", L"CSHost", L"cs.orvashow.example"};
inline constexpr SSettingKey kUCHost{L"EduPlatformSetting", L"UCHost", L"uc.orvashow.example"};
inline constexpr SSettingKey kOrvashowHost{L"EduPlatformSetting", L"OrvashowHost", L"www.orvashow.example"};
inline constexpr SSettingKey kUserHost{L"EduPlatformSetting", L"UserHost", L"user.orvashow.example"};
inline constexpr SSettingKey kAdminHost{L"EduPlatformSetting", L"AdminHost", L"admin.orvashow.example"};
inline constexpr SSettingKey kHomeworkHost{L"EduPlatformSetting", L"HomeworkHost",
                                           L"http://homework.orvashow.example/#/remark-for-Orvane/remark-list"};
inline constexpr SSettingKey kSSOHost{L"EduPlatformSetting", L"SSOHost", L"sso.orvashow.example"};
inline constexpr SSettingKey kHomeworkAssignments{L"EduPlatformSetting", L"HomeworkAssignments",
                                                  L"homework.orvashow.example/assignments"};
inline constexpr SSettingKey kLibraryHost{L"EduPlatformSetting", L"LibraryHost", L"library.orvashow.example"};
inline constexpr SSettingKey kSearchHost{L"EduPlatformSetting", L"SearchHost", L"search.orvashow.example"};
inline constexpr SSettingKey kStatisticsHost{L"EduPlatformSetting", L"StatisticsHost", L"statistics.orvashow.example"};
inline constexpr SSettingKey kFontCountHost{L"EduPlatformSetting", L"FontCountHost", L"fontcount.orvashow.example"};
// The web service of the feedback and suggestion forms (plain HTTP).
inline constexpr SSettingKey kFeedbackHost{L"EduPlatformSetting", L"FeedbackHost", L"feedback.orvashow.example"};
// Host of the help pages the registration repair opens ("/prompt", "/prompt2").
inline constexpr SSettingKey kHelpHost{L"EduPlatformSetting", L"HelpHost", L"https://www.orvashow.example"};
// The instant-messaging service's whole address, scheme included.
inline constexpr SSettingKey kIMHost{L"EduPlatformSetting", L"IMHost", L"https://im.orvashow.net"};
inline constexpr SSettingKey kUserCenterOrg{L"EduPlatformSetting", L"UserCenterOrg", L"sla_cga_huy_fybr"};
// ModuleConfig: the module-configuration service (plain HTTP) and the key its
// rights answers are wrapped with, which must equal the service's.
inline constexpr SSettingKey kModuleConfigHost{L"ModuleConfig", L"Host", L"config.orvashow.example"};
inline constexpr SSettingKey kModuleRightsKey{L"ModuleConfig", L"RightsKey", L"Orva#Rights", true};
// dump: crash records
inline constexpr SSettingKey kDumpExitStatus{L"dump", L"ExitStatus", L""};
inline constexpr SSettingKey kDumpAddress{L"dump", L"addr", L""};
// Lua: the limits of the state the peer computer's classroom events run in.
inline constexpr SSettingKey kLuaMemoryLimitKB{L"Lua", L"MemoryLimitKB", L"4096"};
inline constexpr SSettingKey kLuaInstructionLimit{L"Lua", L"InstructionLimit", L"1000000"};

// Section of the exported-presentation marks: key = 8 upper-case hex digits of
// a presentation's CRC-32, value = the same CRC in decimal, default 0.
inline constexpr const wchar_t* kPPTCRCSection = L"PPTCRC";

// Every fixed key above, in the order of the file's contract.
std::span<const SSettingKey* const> AllKeys();

}  // namespace setting
