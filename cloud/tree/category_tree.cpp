#include "cloud/tree/category_tree.h"

#include <json/json.h>

#include <mutex>

#include "cloud/decode/list_answer.h"
#include "cloud/tree/tree_cache_file.h"
#include "cloud/tree/ui_language.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

std::mutex g_instanceLock;
std::unique_ptr<CCategoryTree> g_instance;

// The fixed children of a gradeless phase: the text shown as title and the
// text kept as short name, in the non-English interface (English swaps them).
struct SGradelessChild {
  int title;
  int shortName;
};
constexpr SGradelessChild kGradelessChildren[] = {{116014, 116025}, {116016, 116026}, {116018, 116027}};

// Older caches kept the former texts of those children; they read as today's.
struct SRenamedTitle {
  int former;
  int current;
};
constexpr SRenamedTitle kRenamedTitles[] = {{116013, 116014}, {116015, 116016}, {116017, 116018}};

bool IsLevelList(const Json::Value& root) {
  return root.isNull() || root.isArray();
}

bool ParseAnswer(const std::string& answer, Json::Value& root, const wchar_t* what) {
  if (ParseBoundedJson(answer.data(), static_cast<int>(answer.size()), root) && IsLevelList(root)) {
    return true;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeTimed, L"%s: the relations answer was refused", what);
  return false;
}

Json::Value CacheObject(const CCategoryNode& node) {
  Json::Value object(Json::objectValue);
  object["guid"] = WideToUtf8(node.identifier);
  object["title"] = WideToUtf8(node.title);
  object["zvcode"] = WideToUtf8(node.code);
  object["short_name"] = WideToUtf8(node.shortName);
  object["child"] = Json::Value(Json::arrayValue);
  return object;
}

// The file lists children last first, as earlier versions wrote them.
void WriteCacheChildren(Json::Value& object, const CCategoryNode* firstChild) {
  std::vector<const CCategoryNode*> children;
  for (const CCategoryNode* child = firstChild; child != nullptr; child = child->nextSibling) {
    children.push_back(child);
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Json::Value childObject = CacheObject(**it);
    WriteCacheChildren(childObject, (*it)->firstChild);
    object["child"].append(std::move(childObject));
  }
}

CCategoryNode* FindChildByCode(const CCategoryNode* parent, const std::wstring& code) {
  CCategoryNode* child = parent != nullptr ? parent->firstChild : nullptr;
  while (child != nullptr && child->code != code) {
    child = child->nextSibling;
  }
  return child;
}

}  // namespace

CCategoryTree* CCategoryTree::GetInstance() {
  std::lock_guard lock(g_instanceLock);
  if (!g_instance) {
    g_instance = std::make_unique<CCategoryTree>();
  }
  return g_instance.get();
}

CCategoryTree* CCategoryTree::Existing() {
  std::lock_guard lock(g_instanceLock);
  return g_instance.get();
}

std::wstring CCategoryTree::CachePath() {
  return ProgramPath(L"Setting\\Category.dat");
}

void AddChild(CCategoryNode* parent, CCategoryNode* child) {
  if (parent == nullptr || child == nullptr) {
    return;
  }
  child->parent = parent;
  child->nextSibling = nullptr;
  if (parent->firstChild == nullptr) {
    parent->firstChild = child;
    parent->lastChild = child;
    return;
  }
  CCategoryNode* last = parent->lastChild != nullptr ? parent->lastChild : parent->firstChild;
  while (last->nextSibling != nullptr) {
    last = last->nextSibling;
  }
  last->nextSibling = child;
  parent->lastChild = child;
}

std::wstring GetLocalizedTitle(const CCategoryNode* node) {
  if (node == nullptr) {
    return std::wstring();
  }
  return IsEnglishInterface() ? node->shortName : node->title;
}

CCategoryNode* CCategoryTree::CreateNode(const std::wstring& identifier, const std::wstring& title,
                                         const std::wstring& code, const std::wstring& shortName) {
  auto node = std::make_unique<CCategoryNode>();
  node->identifier = identifier;
  node->title = title;
  node->code = code;
  node->shortName = shortName;
  m_nodes.push_back(std::move(node));
  return m_nodes.back().get();
}

CCategoryNode* CCategoryTree::ParseBareItem(const Json::Value& item) {
  return CreateNode(TextAt(item, {"identifier"}), TextAt(item, {"target", "title"}),
                    TextAt(item, {"target", "zv_code"}), TextAt(item, {"target", "short_name"}));
}

CCategoryNode* CCategoryTree::ParseLevelItem(const Json::Value& item) {
  CCategoryNode* node = ParseBareItem(item);
  const Json::Value& children = MemberAt(item, {"level_items"});
  if (children.isArray()) {
    for (const Json::Value& child : children) {
      AddChild(node, ParseBareItem(child));
    }
  }
  return node;
}

CCategoryNode* CCategoryTree::ParseTopLevelItem(const Json::Value& item) {
  CCategoryNode* node = ParseLevelItem(item);
  if (node->code == kGradelessPhaseCode) {
    AddGradelessChildren(node);
  }
  return node;
}

void CCategoryTree::AddGradelessChildren(CCategoryNode* phase) {
  const bool english = IsEnglishInterface();
  for (const SGradelessChild& child : kGradelessChildren) {
    const std::wstring shown = InterfaceText(child.title);
    const std::wstring other = InterfaceText(child.shortName);
    AddChild(phase, CreateNode(L"", english ? other : shown, kGradelessPhaseCode, english ? shown : other));
  }
}

bool CCategoryTree::ParseRelations(std::string answer, bool continuation) {
  Json::Value root;
  if (!ParseAnswer(answer, root, L"ParseRelations")) {
    return false;
  }
  if (!continuation) {
    m_nodes.clear();
    m_root = CreateNode(L"", L"", kRootCode, L"");
  }
  CCategoryNode* gradeParent = nullptr;
  CCategoryNode* subjectParent = nullptr;
  for (const Json::Value& record : root) {
    const Json::Value& items = MemberAt(record, {"items"});
    if (!items.isArray() || items.empty()) {
      continue;
    }
    switch (IntAt(record, {"level"})) {
      case 1:
        for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
          CCategoryNode* node = ParseTopLevelItem(items[i]);
          AddChild(m_root, node);
          gradeParent = i == 0 ? node->firstChild : gradeParent;
        }
        break;
      case 2:
        for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
          CCategoryNode* node = ParseBareItem(items[i]);
          AddChild(gradeParent, node);
          subjectParent = i == 0 ? node : subjectParent;
        }
        break;
      case 3:
        for (const Json::Value& item : items) {
          AddChild(subjectParent, ParseLevelItem(item));
        }
        break;
      default:
        break;
    }
  }
  return true;
}

bool CCategoryTree::ParseRelationsLevel(std::string answer, const std::wstring& phase, const std::wstring& grade,
                                        const std::wstring& subject, const std::wstring& edition) {
  Json::Value root;
  if (!ParseAnswer(answer, root, L"ParseRelationsLevel")) {
    return false;
  }
  CCategoryNode* base = FindNodeByPath(phase, grade, subject, edition, L"");
  if (base == nullptr) {
    return false;
  }
  CCategoryNode* firstAdded = nullptr;
  for (const Json::Value& record : root) {
    const Json::Value& items = MemberAt(record, {"items"});
    if (!items.isArray()) {
      continue;
    }
    const int32_t level = IntAt(record, {"level"});
    for (const Json::Value& item : items) {
      if (level == 2) {
        CCategoryNode* node = ParseBareItem(item);
        AddChild(base, node);
        firstAdded = firstAdded != nullptr ? firstAdded : node;
      } else if (level == 3) {
        AddChild(firstAdded != nullptr ? firstAdded : base, ParseLevelItem(item));
      }
    }
  }
  return true;
}

CCategoryNode* CCategoryTree::FindNodeByPath(const std::wstring& phase, const std::wstring& grade,
                                             const std::wstring& subject, const std::wstring& edition,
                                             const std::wstring& subEdition) const {
  if (m_root == nullptr) {
    return nullptr;
  }
  CCategoryNode* node = FindChildByCode(m_root, phase);
  for (const std::wstring* code : {&grade, &subject, &edition, &subEdition}) {
    if (code->empty()) {
      break;
    }
    node = FindChildByCode(node, *code);
  }
  return node;
}

CCategoryNode* CCategoryTree::FindCurrentEditionNode() const {
  return FindNodeByPath(m_phaseCode, m_gradeCode, m_subjectCode, m_editionCode, L"");
}

std::wstring CCategoryTree::GetCurrentSubjectTitle() const {
  return GetLocalizedTitle(FindNodeByPath(m_phaseCode, m_gradeCode, m_subjectCode, L"", L""));
}

CCategoryNode* CCategoryTree::ReadCacheNode(const Json::Value& object) {
  const std::wstring code = TextAt(object, {"zvcode"});
  std::wstring title = TextAt(object, {"title"});
  if (code == kGradelessPhaseCode && !IsEnglishInterface()) {
    for (const SRenamedTitle& renamed : kRenamedTitles) {
      if (!title.empty() && title == InterfaceText(renamed.former)) {
        title = InterfaceText(renamed.current);
      }
    }
  }
  CCategoryNode* node = CreateNode(TextAt(object, {"guid"}), title, code, TextAt(object, {"short_name"}));
  const Json::Value& children = MemberAt(object, {"child"});
  if (!children.isArray()) {
    return node;
  }
  CCategoryNode* previous = nullptr;
  for (Json::ArrayIndex i = children.size(); i-- > 0;) {
    CCategoryNode* child = ReadCacheNode(children[i]);
    child->parent = node;
    (previous == nullptr ? node->firstChild : previous->nextSibling) = child;
    previous = child;
  }
  return node;
}

bool CCategoryTree::LoadCache() {
  Json::Value top;
  if (!ReadTreeCacheFile(CachePath(), top) || !top.isObject()) {
    return false;
  }
  if (TextAt(top, {"version"}) != kCacheVersion) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeTimed, L"Category.dat is of another version; fetched again");
    return false;
  }
  const std::vector<std::unique_ptr<CCategoryNode>> replaced = std::move(m_nodes);
  m_nodes.clear();
  m_root = ReadCacheNode(top);
  return true;
}

bool CCategoryTree::SaveCache() const {
  if (m_root == nullptr || m_root->firstChild == nullptr) {
    return false;
  }
  Json::Value top(Json::objectValue);
  top["version"] = WideToUtf8(kCacheVersion);
  top["child"] = Json::Value(Json::arrayValue);
  WriteCacheChildren(top, m_root->firstChild);
  return WriteTreeCacheFile(CachePath(), top);
}
