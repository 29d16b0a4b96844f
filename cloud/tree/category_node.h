// One category of the course path tree (phase, grade, subject, edition,
// sub-edition). Nodes are created and owned by their CCategoryTree; the links
// are plain pointers into the same tree.
#pragma once

#include <string>

struct CCategoryNode {
  CCategoryNode* parent = nullptr;
  CCategoryNode* nextSibling = nullptr;
  CCategoryNode* firstChild = nullptr;
  CCategoryNode* lastChild = nullptr;  // a hint only: nodes read from the cache lack it
  std::wstring identifier;
  std::wstring title;
  std::wstring shortName;  // shown instead of the title in the English interface
  std::wstring code;       // the key paths are walked by ("$ON040000" ...)
};
