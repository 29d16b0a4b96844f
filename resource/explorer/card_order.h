// The order of a cloud-drive list: cards that are not resource cards first,
// then the resources of the current chapter, then the rest; within each,
// by last update, ascending or descending.
#pragma once

#include <string>

class CGrowVerticalLayoutUI;
namespace DuiLib {
class CControlUI;
}

// Negative when `a` goes before `b`, positive after, 0 for the same standing.
int CompareCards(DuiLib::CControlUI* a, DuiLib::CControlUI* b, const std::wstring& currentChapter, bool ascending);
void SortByUpdate(CGrowVerticalLayoutUI& list, bool ascending);
