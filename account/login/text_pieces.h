// Splitting typed or received text where every separator counts, so a
// trailing one leaves an empty last piece ("name@" is two pieces, the
// second empty): the account panes judge the number of pieces.
#pragma once

#include <string>
#include <vector>

std::vector<std::wstring> AllPiecesBetween(const std::wstring& text, wchar_t separator);
