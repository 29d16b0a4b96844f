#include "remote/push/tool_visibility_push.h"

#include <map>

#include "core/text/string_convert.h"
#include "remote/packet/phone_packet.h"
#include "remote/packet/split_packet.h"
#include "remote/processor/phone_log.h"
#include "remote/push/phone_json.h"

namespace {

constexpr int32_t kMenuList = 99;
constexpr int32_t kInteractClassList = 98;
constexpr int32_t kListEnd = -1;
constexpr int32_t kMenuCommandMissingOnXp = 902;
constexpr int kFirstCategory = 1;
constexpr int kLastCategory = 4;
constexpr size_t kMaxSyncToolsPacket = 7000;

void WriteList(CRemotePacket& packet, int32_t code, const std::vector<int32_t>& ids) {
  packet.WriteInts({code, int32_t(ids.size())});
  packet.WriteInts(ids);
  packet.WriteInts({kListEnd});
}

// Categories 1 to 4 by thousands; a category's own code (2000) is no tool.
std::map<int, std::vector<int32_t>> ToolsByCategory(const std::vector<int>& ids) {
  std::map<int, std::vector<int32_t>> categories;
  for (int id : ids) {
    if (id < 1001 || id > 4999 || id % 1000 == 0) continue;
    categories[id / 1000].push_back(id);
  }
  return categories;
}

// The phones expect the categories around the ones present, empty, and none
// between two present ones.
void WriteCategories(CRemotePacket& packet, const std::vector<int>& ids) {
  const std::map<int, std::vector<int32_t>> categories = ToolsByCategory(ids);
  const int first = categories.empty() ? kLastCategory + 1 : categories.begin()->first;
  const int last = categories.empty() ? kFirstCategory - 1 : categories.rbegin()->first;
  for (int category = kFirstCategory; category <= kLastCategory; ++category) {
    auto present = categories.find(category);
    if (present != categories.end()) {
      WriteList(packet, category * 1000, present->second);
    } else if (category < first || category > last) {
      WriteList(packet, category * 1000, {});
    }
  }
}

Json::Value CommandGroup(int32_t id, const char* name, const std::vector<int32_t>& commands) {
  Json::Value group(Json::objectValue);
  group["groupID"] = id;
  group["groupName"] = name;
  group["items"] = Json::Value(Json::arrayValue);
  for (int32_t command : commands) {
    Json::Value item;
    item["toolID"] = command;
    group["items"].append(item);
  }
  return group;
}

uint32_t TargetUid(const CRemotePacket& holder) {
  return holder.filter == ERemoteFilter::kOnlyUid ? holder.targetUid : 0;
}

}  // namespace

// The command filter holds no lists of its own, so the built-in ones stand.
std::vector<int32_t> DefaultMenuCommands(bool windowsXp) {
  std::vector<int32_t> commands{600, 700, 904, 901, 902, 903, 905, 501, 502, 503, 908};
  if (windowsXp) std::erase(commands, kMenuCommandMissingOnXp);
  return commands;
}

std::vector<int32_t> DefaultInteractClassCommands(bool available) {
  return available ? std::vector<int32_t>{2, 3, 6, 8} : std::vector<int32_t>{};
}

bool PushMobileControlVisible(const CSubjectToolCatalogue& catalogue, const SToolVisibility& visibility,
                              CRemotePacket& holder) {
  const std::vector<int> ids = catalogue.GetSubjectToolIds(visibility.toolKeys);
  holder.SetType(kPushToolVisibility, -1);
  WriteList(holder, kMenuList, DefaultMenuCommands(visibility.windowsXp));
  WriteList(holder, kInteractClassList, DefaultInteractClassCommands(visibility.interactClassAvailable));
  WriteCategories(holder, ids);
  const bool sent = holder.Send();
  PhoneLog(L"PushMobileControlVisible, toolkeyCnt=%d, toolidCnt=%d", int(visibility.toolKeys.size()),
           int(ids.size()));
  return PushMobileSyncTools(catalogue, visibility, holder) && sent;
}

std::string BuildMobileSyncToolsJson(const CSubjectToolCatalogue& catalogue, const SToolVisibility& visibility) {
  Json::Value groups(Json::arrayValue);
  groups.append(CommandGroup(kMenuList, "菜单", DefaultMenuCommands(visibility.windowsXp)));
  groups.append(CommandGroup(kInteractClassList, "互动课堂",
                             DefaultInteractClassCommands(visibility.interactClassAvailable)));
  catalogue.FillSubjectTools(groups);
  Json::Value root(Json::objectValue);
  root["group"] = groups;
  return WritePhoneJson(root);
}

bool PushMobileSyncTools(const CSubjectToolCatalogue& catalogue, const SToolVisibility& visibility,
                         CRemotePacket& holder) {
  const std::string text = BuildMobileSyncToolsJson(catalogue, visibility);
  PhoneLog(L"PushMobileSyncTools, json=%s", Utf8ToWide(text).c_str());
  bool sent = SendStringBySplitPacketByProto({3, kPushSyncTools}, text, TargetUid(holder));
  const std::vector<uint8_t> packet = BuildPhonePacket(3, kPushSyncTools, kNoSubType, {text});
  if (packet.size() > kMaxSyncToolsPacket) {
    PhoneLog(L"PushMobileSyncTools, %u bytes do not fit a binary phone's packet", unsigned(packet.size()));
    return false;
  }
  const int protocol = holder.protocol;
  holder.protocol = kProtocolBinary;
  sent = SendPacketToUsers(holder, packet.data(), packet.size()) && sent;
  holder.protocol = protocol;
  return sent;
}
