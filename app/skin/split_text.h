// Splitting the frame's narrow texts (lists of names or numbers separated by
// commas and the like). Stateless; any thread.
#pragma once

#include <string>
#include <vector>

// The pieces between characters of `delimiters`: adjacent delimiters give
// empty pieces, and the piece after the last delimiter is always added (empty
// when the text ends with one). An empty text gives no pieces.
std::vector<std::string> SplitText(const std::string& text, const std::string& delimiters);
