// Which buttons a phone may show: 3/20 lists the menu commands, the
// interactive-classroom tools and the subject tools by category; 3/24 gives
// the same menu as JSON groups with the subject tools' titles. Both go to the
// phones the holder addresses (one phone at its logon, or every phone when
// the tool bar's subject tools change). Processing or UI thread.
#pragma once

#include <string>
#include <vector>

#include "remote/packet/remote_packet.h"
#include "remote/processor/subject_tool_catalogue.h"

inline constexpr uint32_t kPushToolVisibility = 20;
inline constexpr uint32_t kPushSyncTools = 24;

struct SToolVisibility {
  std::vector<std::wstring> toolKeys;  // the tool bar's subject-tool view, in its order
  bool interactClassAvailable = false;  // the classroom plug-in is present and a slide show runs
  bool windowsXp = false;               // an old system's menu lacks one command
};

std::vector<int32_t> DefaultMenuCommands(bool windowsXp);
std::vector<int32_t> DefaultInteractClassCommands(bool available);

// Sends 3/20, then 3/24.
bool PushMobileControlVisible(const CSubjectToolCatalogue& catalogue, const SToolVisibility& visibility,
                              CRemotePacket& holder);
std::string BuildMobileSyncToolsJson(const CSubjectToolCatalogue& catalogue, const SToolVisibility& visibility);
// Protobuf phones get the text in split packets, binary phones in one packet.
bool PushMobileSyncTools(const CSubjectToolCatalogue& catalogue, const SToolVisibility& visibility,
                         CRemotePacket& holder);
