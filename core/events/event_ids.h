// The event ids that publishers and subscribers of the event bus share. The id
// is all that connects them, so these numbers are the contract between the
// program's parts; the comments say how each is sent and what it carries.
#pragma once

#include <cstdint>

namespace event_id {

inline constexpr int32_t kChapterChanged = 1001;          // stream: two wide strings, flag as int
inline constexpr int32_t kUnusedFrame1002 = 1002;         // subscribed by the frame, never published
inline constexpr int32_t kPresentationOperation = 1003;   // sent/posted: operation code, data
inline constexpr int32_t kTabAnimationFinished = 1004;    // sent
inline constexpr int32_t kCloseToRestart = 1005;          // sent: 0 teacher's choice, 1 update timer
inline constexpr int32_t kGroupExplorerNotify = 1006;     // sent
inline constexpr int32_t kPresentationState = 1007;       // posted: state code, data
inline constexpr int32_t kListClearUp = 1009;             // sent
inline constexpr int32_t kListBarIndex = 1010;            // sent
inline constexpr int32_t kResourceSavedLocally = 1011;    // sent: local category, address of two paths
inline constexpr int32_t kUploadToCloudDrive = 1012;      // sent
inline constexpr int32_t kCardOpensCategory = 1013;       // sent: card record or 0, list-bar value
inline constexpr int32_t kListDelete = 1014;              // sent
inline constexpr int32_t kCardValue = 1015;               // sent: value, text
inline constexpr int32_t kListRename = 1016;              // sent
inline constexpr int32_t kCardOperationResult = 1017;     // sent: result flag, text
inline constexpr int32_t kListImport = 1018;              // sent
inline constexpr int32_t kEditExercises = 1019;           // sent
inline constexpr int32_t kListBarStream = 1020;           // stream
inline constexpr int32_t kInsertFinishedStream = 1021;    // stream
inline constexpr int32_t kListUpload = 1022;              // sent
inline constexpr int32_t kBluetoothRadioChanged = 1023;   // sent
inline constexpr int32_t kControlCommandFinished = 1024;  // posted: finished command record
inline constexpr int32_t kInsertCommandFinished = 1025;   // sent: insert result
inline constexpr int32_t kLocalSearchResults = 1027;      // sent: a search's local results are in the explorer
inline constexpr int32_t kLoginStateChanged = 1028;       // sent: user state value, 1 after interactive login
inline constexpr int32_t kAccountWindowClosing = 1029;    // sent
inline constexpr int32_t kLoggedOut = 1030;               // sent
inline constexpr int32_t kImageControlCommand = 1031;     // posted: command, command record
inline constexpr int32_t kPhoneUserLoggedIn = 1032;       // posted: login record
inline constexpr int32_t kScreenToolState = 1033;         // sent: 0 or 1
inline constexpr int32_t kPencilView = 1034;              // sent
inline constexpr int32_t kPhonePresentationRequest = 1035;  // posted: command data
inline constexpr int32_t kGroupExplorerVisible = 1036;    // sent: 1 shown, 0 hidden
inline constexpr int32_t kItemExplorerVisible = 1037;     // sent: 1 shown, 0 hidden
inline constexpr int32_t kDisplayChanged = 1038;          // sent: colour depth, screen size
inline constexpr int32_t kToolboxEntryCount = 1039;       // sent: enabled toolbox entries
inline constexpr int32_t kQuestionInsertStream = 1040;    // stream
inline constexpr int32_t kLiveWindow = 1041;              // sent
inline constexpr int32_t kCourseSyncFinished = 1042;      // sent
inline constexpr int32_t kScreenPagerRecord = 1043;       // sent: second = record of the bar
inline constexpr int32_t kSchoolListValue = 1044;         // sent: value, 1
inline constexpr int32_t kUnzipFinished = 1045;           // sent, no listener
inline constexpr int32_t kPluginButtonEnabled = 1046;     // sent: 0 or 1
inline constexpr int32_t kThreeDResourceWindow = 1047;    // sent
inline constexpr int32_t kPhoneConnected = 1048;          // sent: 1
inline constexpr int32_t kUnusedWanClient1049 = 1049;     // subscribed, never published
inline constexpr int32_t kExamEventFailed = 1053;         // sent
inline constexpr int32_t kPresentationIdChanged = 1056;   // sent: 1

}  // namespace event_id
