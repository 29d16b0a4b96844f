// One chapter, section or sub-section of a teaching material. Nodes are made
// and owned by their CChapterTree; links point into the same tree. The link
// accessors serve the chapter-leaf walkers of the navigation.
#pragma once

#include <string>

struct CChapterNode {
  std::wstring title;
  std::wstring guid;  // the teaching material's identifier on the root
  CChapterNode* parent = nullptr;
  CChapterNode* previousSibling = nullptr;
  CChapterNode* nextSibling = nullptr;
  CChapterNode* firstChild = nullptr;
  CChapterNode* lastChild = nullptr;

  CChapterNode* Parent() const { return parent; }
  CChapterNode* PreviousSibling() const { return previousSibling; }
  CChapterNode* NextSibling() const { return nextSibling; }
  CChapterNode* FirstChild() const { return firstChild; }
};
