// Joins a further page of a category's list to the list shown so far. Both
// are list streams: an int32 item count, the items, and a 12-byte trailer
// (the total and the paging pair). The joined list counts both pages' items
// and ends with the new page's trailer.
#pragma once

#include "core/stream/byte_stream.h"

// False, and the list unchanged, when either stream is too short to be a list.
bool MergeListPage(CByteStream& list, const CByteStream& page);
