// Stepping between the selectable (leaf) chapters of a chapter tree in reading
// order. Works on any node type with parent, previous, next and first-child
// links (null when absent); nodes are neither changed nor owned.
#pragma once

// The first leaf of node's subtree, or its last when towardsEnd is set; a node
// without children is its own leaf.
template <typename Node>
Node* FindChapterLeaf(Node* node, bool towardsEnd) {
  while (node != nullptr && node->FirstChild() != nullptr) {
    node = node->FirstChild();
    while (towardsEnd && node->NextSibling() != nullptr) {
      node = node->NextSibling();
    }
  }
  return node;
}

// The leaf next to node's parent: the last leaf of the nearest preceding
// subtree (backwards) or the first of the nearest following one; the topmost
// ancestor when there is none.
template <typename Node>
Node* FindNeighbourChapterLeaf(Node* node, bool backwards) {
  Node* current = node->Parent();
  if (current == nullptr) {
    return node;
  }
  for (;;) {
    Node* sibling = backwards ? current->PreviousSibling() : current->NextSibling();
    if (sibling != nullptr) {
      return FindChapterLeaf(sibling, backwards);
    }
    if (current->Parent() == nullptr) {
      return current;
    }
    current = current->Parent();
  }
}
