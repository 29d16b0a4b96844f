/*
 * Numbers the subject tools by group and lists the titled ones for the phones as JSON. The
 * constructor fills the maps between keys and ids, titles arrive later by key or id, and
 * FillSubjectTools turns them into groups. The lock covers only the titles and the current keys,
 * so AddSubjectTool must not run beside a lookup.
 */
#include "remote/processor/subject_tool_catalogue.h"

#include <algorithm>

#include "core/text/string_convert.h"
#include "remote/processor/phone_log.h"

namespace {

struct SToolGroup {
  int id;
  const wchar_t* name;
  std::vector<const wchar_t*> keys;  // the tools, numbered from id + 1
};

// Lesson tools skip 1008 to 1012: NewWord keeps the id the phones know it by.
constexpr int kNewWordId = 1013;
const wchar_t* const kNewWordKey = L"NewWord";

// A tool's id follows from its place in the list: Balance is 1001 and Lego 1007. A key put in the
// middle would renumber those behind it, so new ones belong at the end of a group.
const std::vector<SToolGroup>& BuiltInGroups() {
  static const std::vector<SToolGroup> groups = {
      {1000, L"课时工具", {L"Balance", L"CatchBall", L"Dice", L"Planting", L"GraphicsCutting", L"ClockThree", L"Lego"}},
      {2000,
       L"常用工具",
       {L"Calc", L"Straightedge", L"SetSquareB", L"SetSquareA", L"Protractor", L"NumberLine", L"Compasses", L"Dot",
        L"Line", L"Angle"}},
      {3000,
       L"平面几何",
       {L"DJ2D_EquilateralTriangle", L"DJ2D_IsoscelesTriangle", L"DJ2D_FourEdgesTiXing",
        L"DJ2D_ObtuseAngledTriangle", L"DJ2D_FourEdgesLingXing", L"DJ2D_FourEdgesPingXingSiBianXing",
        L"DJ2D_AcuteAngledTriangle", L"DJ2D_Sector", L"DJ2D_Ellipse", L"DJ2D_FivePointedStar", L"DJ2D_Circle",
        L"DJ2D_FourEdgesChangFangXing", L"DJ2D_FourEdges", L"DJ2D_SixEdges", L"DJ2D_FiveEdges",
        L"DJ2D_IsoscelesRightAngleTriangle", L"DJ2D_FourEdgesZhiJiaoTiXing"}},
      {4000,
       L"立体几何",
       {L"SolidGeometry_hemisphere", L"SolidGeometry_dihedron", L"SolidGeometry_sphere", L"SolidGeometry_tetra",
        L"SolidGeometry_pyramid", L"SolidGeometry_cylinder", L"SolidGeometry_simplecylindershape",
        L"SolidGeometry_conecylindershape", L"SolidGeometry_rectangularcube", L"SolidGeometry_cube"}},
  };
  return groups;
}

// Integer division drops the rest: 2010 / 1000 * 1000 is 2000. Group ids must therefore be
// multiples of 1000, with at most 999 tools in each.
int GroupOf(int id) { return id / 1000 * 1000; }

// The tool bar's own tools that have no phone title.
bool TakesNoTitle(const std::wstring& key) {
  return key == kNewWordKey || key == L"Calc" || key.find(L"ThreeShapes") != std::wstring::npos;
}

}  // namespace

CSubjectToolCatalogue::CSubjectToolCatalogue() {
  for (const SToolGroup& group : BuiltInGroups()) {
    m_groupNames[group.id] = group.name;
    int id = group.id;
    // Raised before use, since the group's own id is no tool: Calc becomes 2001 and Angle 2010.
    for (const wchar_t* key : group.keys) AddSubjectTool(key, ++id);
  }
  AddSubjectTool(kNewWordKey, kNewWordId);
}

// Writes both directions together, so that a key's id leads back to the same key.
void CSubjectToolCatalogue::AddSubjectTool(const std::wstring& key, int id) {
  m_ids[key] = id;
  m_keys[id] = key;
}

std::optional<int> CSubjectToolCatalogue::FindSubjectToolId(const std::wstring& key) const {
  auto found = m_ids.find(key);
  if (found == m_ids.end()) return std::nullopt;
  return found->second;
}

std::wstring CSubjectToolCatalogue::GetSubjectToolKey(int id) const {
  auto found = m_keys.find(id);
  return found == m_keys.end() ? std::wstring() : found->second;
}

// Unknown keys are left out, repeated ones stay, and the result is in id order, not the caller's:
// Dice, an unknown key and Balance give 1001, 1003.
std::vector<int> CSubjectToolCatalogue::GetSubjectToolIds(const std::vector<std::wstring>& keys) const {
  std::vector<int> ids;
  for (const std::wstring& key : keys) {
    if (std::optional<int> id = FindSubjectToolId(key)) ids.push_back(*id);
  }
  std::stable_sort(ids.begin(), ids.end());
  return ids;
}

void CSubjectToolCatalogue::SetSubjectToolTitleByKey(const std::wstring& title, const std::wstring& key) {
  if (TakesNoTitle(key)) return;
  // An unknown key is dropped without a log line. The filter above applies only to titles set by
  // key; UpdateSubjectToolTitle takes any id.
  if (std::optional<int> id = FindSubjectToolId(key)) UpdateSubjectToolTitle(*id, title);
}

void CSubjectToolCatalogue::UpdateSubjectToolTitle(int id, const std::wstring& title) {
  // An empty title does not clear anything: the tool keeps the title it had. Only ClearTitles
  // removes titles.
  if (title.empty()) {
    PhoneLog(L"UpdateSubjectToolTitle, title empty, id=%u", unsigned(id));
    return;
  }
  std::lock_guard held(m_titleLock);
  m_titles[id] = title;
}

void CSubjectToolCatalogue::UpdateSubjectToolIconPath(const std::wstring& key, const std::wstring& iconPath) {
  // The phones draw their own icons, so no path is kept: only a bad call is told.
  if (key.empty() || iconPath.empty()) PhoneLog(L"UpdateSubjectToolIconPath failed");
}

void CSubjectToolCatalogue::SetCurrentSubjectTools(const std::vector<std::wstring>& keys) {
  {
    std::lock_guard held(m_titleLock);
    // The list is kept as given, with empty and unknown keys; the checks below only log them,
    // after the lock is let go.
    m_currentKeys = keys;
  }
  for (const std::wstring& key : keys) {
    if (key.empty()) {
      PhoneLog(L"SetCurrentSubjectTools, tool key empty");
    } else if (!FindSubjectToolId(key)) {
      PhoneLog(L"SetCurrentSubjectTools, can not find tool id, key=%s", key.c_str());
    }
  }
}

std::vector<std::wstring> CSubjectToolCatalogue::CurrentSubjectTools() const {
  std::lock_guard held(m_titleLock);
  return m_currentKeys;
}

void CSubjectToolCatalogue::ClearTitles() {
  std::lock_guard held(m_titleLock);
  m_titles.clear();
  m_currentKeys.clear();
}

void CSubjectToolCatalogue::FillSubjectTools(Json::Value& groups) const {
  std::map<int, std::wstring> titles;
  {
    std::lock_guard held(m_titleLock);
    // Works on a copy, so titles can be set while the JSON is built.
    titles = m_titles;
  }
  Json::Value group;
  // The map runs in id order, so the tools of a group come one after another and a single open
  // group is enough. Titles for 1001, 1003 and 2002 give group 1000 with two tools and group 2000
  // with one; a group without titles does not appear.
  for (const auto& [id, title] : titles) {
    if (title.empty()) {
      PhoneLog(L"FillSubjectTools, tool key is empty");
      continue;
    }
    const int groupId = GroupOf(id);
    auto name = m_groupNames.find(groupId);
    // An id such as 5001 falls in group 5000, which has no name, and is skipped without closing
    // the open group.
    if (name == m_groupNames.end()) {
      PhoneLog(L"FillSubjectTools, error group id=%u", unsigned(groupId));
      continue;
    }
    if (group.isNull() || group["groupID"].asInt() != groupId) {
      // A change of group id closes the open group; it must be appended before the next line
      // replaces it.
      if (!group.isNull()) groups.append(group);
      group = Json::Value(Json::objectValue);
      group["groupID"] = groupId;
      group["groupName"] = WideToUtf8(name->second);
      group["items"] = Json::Value(Json::arrayValue);
    }
    Json::Value tool;
    tool["toolID"] = id;
    tool["toolName"] = WideToUtf8(title);
    group["items"].append(tool);
  }
  // The loop appends a group only when the next one starts, so the last is still open here. With
  // no usable title there is none, and `groups` stays as it came.
  if (!group.isNull()) groups.append(group);
}
