// One field of each child of a tree node, in sibling order: what the tree
// tests compare.
#pragma once

#include <string>
#include <vector>

template <typename Node>
std::vector<std::wstring> ChildField(const Node* node, std::wstring Node::*field) {
  std::vector<std::wstring> values;
  for (const Node* child = node != nullptr ? node->firstChild : nullptr; child != nullptr;
       child = child->nextSibling) {
    values.push_back(child->*field);
  }
  return values;
}
