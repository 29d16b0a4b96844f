// The chapters of one teaching material as a tree, with a lookup by chapter
// guid, and its cache Setting\Chapter.dat.
//
// The tree owns every node it made (linked or not) until Clear or its end. It
// has no lock: the process-wide tree is used on the user-interface thread, a
// private tree by the dialog that made it. A build replaces what the tree held
// and only once the answer is accepted; a refused answer or cache file leaves
// the tree as it was.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cloud/tree/chapter_node.h"

namespace Json {
class Value;
}  // namespace Json

class CChapterTree {
 public:
  CChapterTree() = default;
  CChapterTree(const CChapterTree&) = delete;
  CChapterTree& operator=(const CChapterTree&) = delete;

  // 1 when the chapters answer was accepted and built, 0 when refused.
  int ParseChapters(std::string answer);
  CChapterNode* AddNode(const std::wstring& title, const std::wstring& guid);
  CChapterNode* FindNodeByGuid(const std::wstring& guid) const;
  int Clear();

  CChapterNode* Root() const { return m_root; }

  bool LoadCache();
  // False, nothing written, for a tree without chapters.
  bool SaveCache() const;
  static std::wstring CachePath();

 private:
  CChapterNode* ReadCacheNode(const Json::Value& object);

  std::vector<std::unique_ptr<CChapterNode>> m_nodes;
  std::map<std::wstring, CChapterNode*> m_byGuid;
  CChapterNode* m_root = nullptr;
};
