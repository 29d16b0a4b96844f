// The page list an e-book insert carries, as both hosts read it.
#pragma once

#include <string>
#include <vector>

class CByteStream;

// The page paths of an e-book stream; a count larger than its entries stops at the stream's end.
std::vector<std::wstring> ReadEBookPages(CByteStream& pages);
