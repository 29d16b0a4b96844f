#include "cloud/tree/chapter_tree.h"

#include <json/json.h>

#include "cloud/decode/list_answer.h"
#include "cloud/tree/tree_cache_file.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

void LinkAsLastChild(CChapterNode* parent, CChapterNode* child) {
  child->parent = parent;
  child->previousSibling = parent->lastChild;
  if (parent->lastChild != nullptr) {
    parent->lastChild->nextSibling = child;
  } else {
    parent->firstChild = child;
  }
  parent->lastChild = child;
}

Json::Value CacheObject(const CChapterNode& node) {
  Json::Value object(Json::objectValue);
  object["title"] = WideToUtf8(node.title);
  object["guid"] = WideToUtf8(node.guid);
  object["child"] = Json::Value(Json::arrayValue);
  std::vector<const CChapterNode*> children;
  for (const CChapterNode* child = node.firstChild; child != nullptr; child = child->nextSibling) {
    children.push_back(child);
  }
  // The file lists children last first, as earlier versions wrote them.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    object["child"].append(CacheObject(**it));
  }
  return object;
}

}  // namespace

std::wstring CChapterTree::CachePath() {
  return ProgramPath(L"Setting\\Chapter.dat");
}

CChapterNode* CChapterTree::AddNode(const std::wstring& title, const std::wstring& guid) {
  auto node = std::make_unique<CChapterNode>();
  node->title = title;
  node->guid = guid;
  m_byGuid[guid] = node.get();
  m_nodes.push_back(std::move(node));
  return m_nodes.back().get();
}

CChapterNode* CChapterTree::FindNodeByGuid(const std::wstring& guid) const {
  const auto found = m_byGuid.find(guid);
  return found != m_byGuid.end() ? found->second : nullptr;
}

int CChapterTree::Clear() {
  m_byGuid.clear();
  m_nodes.clear();
  m_root = nullptr;
  return 1;
}

int CChapterTree::ParseChapters(std::string answer) {
  Json::Value root;
  const bool parsed = ParseBoundedJson(answer.data(), static_cast<int>(answer.size()), root) && root.isObject();
  const Json::Value& items = MemberAt(root, {"items"});
  if (!parsed || IntAt(root, {"total"}) == 0 || !(items.isNull() || items.isArray())) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeTimed, L"ParseChapters: the chapters answer was refused");
    return 0;
  }
  // A second build of the same tree would otherwise hold every chapter twice.
  Clear();
  m_root = AddNode(L"", items.empty() ? std::wstring() : TextAt(items[0], {"teaching_material"}));
  for (const Json::Value& item : items) {
    CChapterNode* chapter = AddNode(TextAt(item, {"title"}), TextAt(item, {"identifier"}));
    CChapterNode* parent = FindNodeByGuid(TextAt(item, {"parent"}));
    // An item naming itself as its parent (or a later item) stays unlinked.
    if (parent != nullptr && parent != chapter) {
      LinkAsLastChild(parent, chapter);
    }
  }
  return 1;
}

CChapterNode* CChapterTree::ReadCacheNode(const Json::Value& object) {
  CChapterNode* node = AddNode(TextAt(object, {"title"}), TextAt(object, {"guid"}));
  const Json::Value& children = MemberAt(object, {"child"});
  if (!children.isArray()) {
    return node;
  }
  CChapterNode* previous = nullptr;
  for (Json::ArrayIndex i = children.size(); i-- > 0;) {
    CChapterNode* child = ReadCacheNode(children[i]);
    child->parent = node;
    child->previousSibling = previous;
    (previous == nullptr ? node->firstChild : previous->nextSibling) = child;
    previous = child;
  }
  // Kept, unlike older versions, so chapters linked later land after the cached ones.
  node->lastChild = previous;
  return node;
}

bool CChapterTree::LoadCache() {
  Json::Value top;
  if (!ReadTreeCacheFile(CachePath(), top) || !top.isObject()) {
    return false;
  }
  Clear();
  m_root = ReadCacheNode(top);
  return true;
}

bool CChapterTree::SaveCache() const {
  if (m_root == nullptr || m_root->firstChild == nullptr) {
    return false;
  }
  return WriteTreeCacheFile(CachePath(), CacheObject(*m_root));
}
