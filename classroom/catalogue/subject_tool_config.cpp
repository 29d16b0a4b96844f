/*
 * Loads the subject tools from JSON and answers queries by subject, group, key and search word.
 * Load reads the component addresses, then parses each tool and registers it by key, under its
 * subjects and in type groups; these lists share the same tool handles. Most public queries load
 * the catalogue on first use, while GetToolValue, GetToolModel and GetGroupsOfSubject read only
 * what is already there. OpenTool ends the path by sending a tool to one of two browser windows or
 * to the course player.
 */
#include "classroom/catalogue/subject_tool_config.h"

#include <algorithm>
#include <cwctype>

#include "app/services/show_services.h"
#include "app/settings/app_settings.h"
#include "classroom/catalogue/course_player_launch.h"
#include "core/files/json_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"

namespace {

struct SSubjectEntry {
  int id;
  const wchar_t* code;
  const wchar_t* title;
};

// Ids 1 and 8 share one code, and 5 and 7 carry an extra digit: the course
// player's files use these codes as they stand.
constexpr SSubjectEntry kSubjects[] = {
    {1, L"$SB0400", L"物理"},  {2, L"$SB0200", L"数学"},  {3, L"$SB0300", L"英语"},  {4, L"$SB0100", L"语文"},
    {5, L"$SB01000", L"地理"}, {6, L"$SB0900", L"历史"},  {7, L"$SB01100", L"生物"}, {8, L"$SB0400", L"政治"},
    {9, L"$SB0500", L"化学"},  {101, L"$SB0600", L"科学"},
};

// Null for an id outside the table, such as 10; RegisterTool then skips that id.
const SSubjectEntry* SubjectEntryOf(int id) {
  for (const SSubjectEntry& entry : kSubjects) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// The names are in lower case because ParseTool lowers create_type before comparing; a name with a
// capital here would never match.
struct SCreateType {
  const wchar_t* name;
  int32_t kind;
};
constexpr SCreateType kCreateTypes[] = {
    {L"subjecttool", kSubjectToolKindTool},      {L"newwordentry", kSubjectToolKindNewWord},
    {L"experimentobjectentry", kSubjectToolKindExperiment}, {L"calc32", kSubjectToolKindCalc},
    {L"customwebtool", kSubjectToolKindWebTool},
};

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

// A missing or wrongly typed member leaves the field as it was. ParseTool relies on this to keep
// defaults and names derived earlier.
void ReadText(const Json::Value& item, const char* key, std::wstring& field) {
  if (item[key].isString()) field = Utf8ToWide(item[key].asString());
}
void ReadBool(const Json::Value& item, const char* key, bool& field) {
  if (item[key].isBool()) field = item[key].asBool();
}

// Zero and negative language values count as Chinese, and the titles in the files are then used
// without translation.
bool InterfaceIsChinese() { return GetAppSettings()->language <= 0; }

// The member of a language table named by the interface's language, when it is a text.
bool TranslationOf(const Json::Value& table, std::wstring& text) {
  if (!table.isObject()) return false;
  const Json::Value& entry = table[WideToUtf8(GetAppSettings()->GetLanguageCode())];
  if (!entry.isString()) return false;
  text = Utf8ToWide(entry.asString());
  return true;
}

bool ListsPlatform(const Json::Value& platforms) {
  for (const Json::Value& platform : platforms) {
    if (platform.isInt() && platform.asInt() == 1) return true;
  }
  return false;
}

// The player configuration folder as the path part of a file address: forward
// slashes, cut before "/main.xml", no closing slash, no leading one (the
// address adds its own).
std::wstring PlayerConfigUrlPath() {
  // For instance, "C:\App\main.xml\cfg\" becomes "C:/App/main.xml/cfg/" and is then cut to
  // "C:/App".
  std::wstring path = GetPlayerConfigDirectory();
  std::replace(path.begin(), path.end(), L'\\', L'/');
  if (const size_t at = path.find(L"/main.xml"); at != std::wstring::npos) path.erase(at);
  if (!path.empty() && path.back() == L'/') path.pop_back();
  if (!path.empty() && path.front() == L'/') path.erase(0, 1);
  return path;
}

// Higher ranks sort first, so the type order is 2, 3, 4, 5, then 0 and 1 together; types outside 0
// to 5 get -1 and come last.
int GroupRank(int typeId) {
  static constexpr int kRanks[] = {0, 0, 999, 998, 99, 98};
  return typeId >= 0 && typeId <= 5 ? kRanks[typeId] : -1;
}

}  // namespace

// The ranks alone were no strict weak ordering once type ids outside 0..5
// came in, which std::sort may not be given: ties now fall to the type id.
bool CompareGroupRank(const SubjectToolGroupHandle& a, const SubjectToolGroupHandle& b) {
  // Types 0 and 1 both rank 0, so 0 comes first; 7 and 9 both rank -1, so 7 comes first.
  const int rankA = GroupRank(a->typeId), rankB = GroupRank(b->typeId);
  if (rankA != rankB) return rankA > rankB;
  return a->typeId < b->typeId;
}

SubjectToolConfig* SubjectToolConfig::GetInstance() {
  static SubjectToolConfig* instance = new SubjectToolConfig;
  return instance;
}

// A failed load leaves m_loaded false, so the next query reads the files again.
bool SubjectToolConfig::EnsureLoaded() {
  if (!m_loaded) m_loaded = Load();
  return m_loaded;
}

bool SubjectToolConfig::Load() {
  m_tools.clear();
  m_subjects.clear();
  m_components.clear();
  m_commonGroup = SubjectToolGroupHandle(new CSubjectToolGroupModel);
  // Must come before the tools are registered, because ParseTool replaces their urls from the
  // component table.
  LoadComponents();
  Json::Value entries;
  // This file may be missing without failing the load. It is read first, so a tool of the same key
  // in tool.json takes its place in m_tools.
  if (ReadJsonFile(ProgramPath(L"bin\\Config\\subjects", L"entry.txt"), entries) && entries.isArray()) {
    RegisterTools(entries);
  }
  Json::Value tools;
  // On failure the tools of entry.txt stay registered, and OpenTool can still find them by key.
  if (!ReadJsonFile(GetPlayerConfigDirectory() + L"tool.json", tools) || !tools.isArray()) return false;
  RegisterTools(tools);
  return true;
}

void SubjectToolConfig::LoadComponents() {
  Json::Value root;
  if (!ReadJsonFile(GetPlayerConfigDirectory() + L"component.json", root) || !root.isObject()) return;
  const std::wstring base = L"file:///" + PlayerConfigUrlPath() + L"/../ref";
  for (const std::string& member : root.getMemberNames()) {
    const Json::Value& component = root[member];
    if (!component.isObject()) continue;
    std::wstring moduleCode, href;
    ReadText(component, "moduleCode", moduleCode);
    ReadText(component, "href", href);
    m_components[moduleCode] = ReplaceAll(href, L"${ref-path-addon}", base);
  }
}

void SubjectToolConfig::RegisterTools(const Json::Value& items) {
  for (const Json::Value& item : items) {
    if (!item.isObject()) continue;
    if (SubjectToolHandle tool = ParseTool(item)) RegisterTool(item, tool);
  }
}

SubjectToolHandle SubjectToolConfig::ParseTool(const Json::Value& item) const {
  if (!item["toolKey"].isString() || (item["istest"].isBool() && item["istest"].asBool())) return {};
  const Json::Value& platforms = item["platformIdList"];
  // A tool without a platform array is accepted, but an array must contain the integer 1, so an
  // empty one rules the tool out.
  if (platforms.isArray() && !ListsPlatform(platforms)) return {};
  SubjectToolHandle tool(new CSubjectToolModel);
  const Json::Value& createType = item["create_type"];
  if (createType.isString()) {
    const std::wstring name = Lower(Utf8ToWide(createType.asString()));
    // A create_type that matches no name leaves the model's default kind.
    for (const SCreateType& type : kCreateTypes) {
      if (name == type.name) tool->kind = type.kind;
    }
  }
  if (item["toolName"].isString()) tool->text = tool->toolName = Utf8ToWide(item["toolName"].asString());
  ReadText(item, "url", tool->url);
  ReadText(item, "toolKey", tool->toolKey);
  ReadText(item, "pinyin", tool->pinyin);
  ReadText(item, "md5", tool->md5);
  const Json::Value& option = item["option"];
  if (option.isString()) tool->option = Utf8ToWide(option.asString());
  // An object is written back as JSON text, since the tool windows take the option as a string.
  if (option.isObject()) tool->option += Utf8ToWide(option.toStyledString());
  ReadBool(item, "isAddTool", tool->isAddTool);
  ReadBool(item, "hasEditor", tool->hasEditor);
  ReadBool(item, "hasInsert", tool->hasInsert);
  ReadBool(item, "is_entry", tool->is_entry);
  ReadBool(item, "full_screen", tool->full_screen);
  ReadBool(item, "isToolTop", tool->isToolTop);
  // A component registered under the tool's key overrides the url read above; without one that url
  // stays.
  if (const std::wstring href = GetToolValue(tool->toolKey); !href.empty()) tool->url = href;
  std::wstring icon;
  ReadText(item, "icon", icon);
  // "img/ruler.png" gives "img/ruler_56x50.png" and "img/ruler_246x143.png". A name without a dot
  // derives neither.
  if (const size_t dot = icon.rfind(L'.'); dot != std::wstring::npos) {
    tool->icon = icon.substr(0, dot) + L"_56x50.png";
    tool->thumbnail = icon.substr(0, dot) + L"_246x143.png";
  }
  // Entry tools name their pictures in full, so these replace the derived names; one that is
  // missing keeps its derived name.
  if (tool->is_entry) {
    ReadText(item, "thumbnail", tool->thumbnail);
    ReadText(item, "icon", tool->icon);
  }
  // Runs after text was set from toolName, so a missing translation leaves the untranslated name.
  if (!InterfaceIsChinese()) TranslationOf(item["i18n"], tool->text);
  for (const Json::Value& id : item["subjectIdList"]) {
    // Keying by id drops repeats: [2, 2, -1] leaves only 2.
    if (id.isInt() && id.asInt() != -1) tool->subjectIds[id.asInt()] = id.asInt();
  }
  return tool;
}

void SubjectToolConfig::RegisterTool(const Json::Value& item, const SubjectToolHandle& tool) {
  m_tools[tool->toolKey] = tool;
  const int typeId = item["typeId"].isInt() ? item["typeId"].asInt() : 0;
  std::wstring typeName;
  ReadText(item, "typeName", typeName);
  std::wstring typeTitle = typeName;
  if (!InterfaceIsChinese()) TranslationOf(item["typei18n"], typeTitle);
  for (const auto& [id, unused] : tool->subjectIds) {
    // Id 0 puts a tool in the common group, which AppendSortedGroups adds to every subject's
    // groups. Only type 4 is taken there; the tool's other ids are still handled.
    if (id == 0) {
      if (typeId != 4) continue;
      m_commonGroup->text = typeTitle;
      m_commonGroup->typeName = typeName;
      m_commonGroup->typeId = 4;
      m_commonGroup->tools.push_back(tool);
      tool->inGroup = true;
      tool->groupTypeName = typeName;
      continue;
    }
    const SSubjectEntry* entry = SubjectEntryOf(id);
    if (!entry) continue;
    // Subjects are keyed by code, so ids 1 and 8 share one subject, and the first of them to be
    // registered sets its id and title.
    SubjectHandle& subject = m_subjects[entry->code];
    if (!subject) {
      subject = SubjectHandle(new CSubjectModel);
      subject->id = entry->id;
      subject->code = entry->code;
      subject->text = entry->title;
    }
    AddToolToSubject(subject, tool, typeId, typeTitle, typeName);
  }
}

void SubjectToolConfig::AddToolToSubject(const SubjectHandle& subject, const SubjectToolHandle& tool, int typeId,
                                         const std::wstring& typeTitle, const std::wstring& typeName) {
  // The two flags are independent: hasEditor puts the tool in the flat list and full_screen in a
  // group, so it may be in both or neither.
  if (tool->hasEditor) subject->tools.push_back(tool);
  if (!tool->full_screen) return;
  // Groups are matched by type id alone, so the first tool of a type sets the group's title and
  // name for later ones.
  auto found = std::find_if(subject->groups.begin(), subject->groups.end(),
                            [typeId](const SubjectToolGroupHandle& group) { return group->typeId == typeId; });
  if (found == subject->groups.end()) {
    SubjectToolGroupHandle group(new CSubjectToolGroupModel);
    group->text = typeTitle;
    group->typeName = typeName;
    group->typeId = typeId;
    subject->groups.push_back(group);
    // push_back may move the vector's storage, so the iterator is taken again.
    found = subject->groups.end() - 1;
  }
  (*found)->tools.push_back(tool);
  tool->inGroup = true;
  tool->groupTypeName = (*found)->typeName;
}

void SubjectToolConfig::AppendSortedGroups(const SubjectHandle& subject,
                                           std::vector<SubjectToolGroupHandle>& groups) const {
  // The handles are copied into the caller's vector, so the sort leaves the subject's own order
  // alone. Groups of types 5 and 2 with a filled common group come out as 2, 4, 5.
  if (subject) groups.insert(groups.end(), subject->groups.begin(), subject->groups.end());
  groups.push_back(m_commonGroup);
  std::stable_sort(groups.begin(), groups.end(), CompareGroupRank);
}

// A null code asks for the tools with an editor across all subjects. An unknown code returns false
// and leaves the caller's list untouched.
bool SubjectToolConfig::GetSubjectTools(const wchar_t* code, std::vector<SubjectToolHandle>& tools) {
  if (!EnsureLoaded()) return false;
  if (code) {
    const auto found = m_subjects.find(code);
    if (found == m_subjects.end()) return false;
    tools = found->second->tools;
    return true;
  }
  tools.clear();
  for (const auto& [key, tool] : m_tools) {
    if (tool && tool->hasEditor) tools.push_back(tool);
  }
  return true;
}

bool SubjectToolConfig::GetSubjectGroups(std::vector<SubjectToolGroupHandle>& groups, const wchar_t* code) {
  if (!EnsureLoaded()) return false;
  groups.clear();
  // Unlike GetSubjectTools, a null or unknown code succeeds here and gives just the common group.
  const auto found = code ? m_subjects.find(code) : m_subjects.end();
  AppendSortedGroups(found != m_subjects.end() ? found->second : SubjectHandle(), groups);
  return true;
}

bool SubjectToolConfig::GetGroupsOfSubject(const SubjectHandle& subject,
                                           std::vector<SubjectToolGroupHandle>& groups) const {
  if (!subject) return false;
  groups.clear();
  AppendSortedGroups(subject, groups);
  return true;
}

std::wstring SubjectToolConfig::GetSubjectTitle(const std::wstring& code) {
  EnsureLoaded();
  const auto found = m_subjects.find(code);
  return found != m_subjects.end() ? found->second->text : std::wstring();
}

int SubjectToolConfig::GetToolCount() {
  // -1 means not counted yet. A failed load returns 0 without storing it, so a later call can
  // still count; once stored, the count is not taken again.
  if (m_toolCount != -1) return m_toolCount;
  std::vector<SubjectToolHandle> tools;
  if (!GetSubjectTools(nullptr, tools)) return 0;
  m_toolCount = static_cast<int>(tools.size());
  return m_toolCount;
}

bool SubjectToolConfig::GetAllSubjects(std::vector<SubjectHandle>& subjects) {
  if (!EnsureLoaded()) return false;
  subjects.clear();
  for (const auto& [code, subject] : m_subjects) subjects.push_back(subject);
  return true;
}

// Must not call EnsureLoaded: ParseTool uses it during Load, while m_loaded is still false, and
// that would start the load again.
std::wstring SubjectToolConfig::GetToolValue(const std::wstring& moduleCode) const {
  const auto found = m_components.find(moduleCode);
  return found != m_components.end() ? found->second : std::wstring();
}

bool SubjectToolConfig::SearchTools(const wchar_t* keyword, std::vector<SubjectToolHandle>& tools) {
  if (!keyword || !EnsureLoaded()) return false;
  // Keyword and title are both lowered, so case does not matter. An empty keyword matches every
  // tool that has an editor.
  const std::wstring wanted = Lower(keyword);
  tools.clear();
  for (const auto& [key, tool] : m_tools) {
    if (tool && tool->hasEditor && Lower(tool->text).find(wanted) != std::wstring::npos) tools.push_back(tool);
  }
  return true;
}

// Does not load the catalogue, so callers must have done so; an unknown key gives an empty handle.
SubjectToolHandle SubjectToolConfig::GetToolModel(const std::wstring& toolKey) const {
  const auto found = m_tools.find(toolKey);
  return found != m_tools.end() ? found->second : SubjectToolHandle();
}

bool SubjectToolConfig::OpenTool(const std::wstring& toolKey) {
  // The result is ignored on purpose of the lookup below: a partly loaded catalogue may still hold
  // the key.
  EnsureLoaded();
  const SubjectToolHandle tool = GetToolModel(toolKey);
  if (!tool) return false;
  // isAddTool keeps the tool in the program's own windows, where isToolTop picks the one that
  // stays on top. True then means the tool was handed over, while for the course player the result
  // tells whether it started.
  if (tool->isAddTool) {
    if (tool->isToolTop) {
      NewWebQuestionUISlot::Get().RunWebQuestionTool(tool->url, tool->option);
    } else {
      NewWordActivateUISlot::Get().RunWordCardTool(tool->url, tool->option);
    }
    return true;
  }
  return StartCoursePlayer(tool->url, RunningSlideShowWindow());
}
