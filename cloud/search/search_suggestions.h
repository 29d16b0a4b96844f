// The search box's keyword suggestions: the GET to the search service's
// "searchkeys" query, signed for a signed-in teacher and sent with the
// visitor organisation otherwise, and the decoder of its answer
// {"count": n, "items": [{"key": ...}, ...]}. The reply comes back on the
// user-interface thread; the decoder runs there and keeps no state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/http_delegate.h"
#include "core/stream/byte_stream.h"

// The task id of the queued request, 0 when nothing was queued.
uint32_t ZVCloudSearchGet(const CHttpDelegateBase& completion, const std::wstring& path, void* listener);

// The stream gets the answer's count, then each key with its NUL; keys gets
// the same keys. The count is the answer's, not the number of keys that
// follow: readers take the number of suggestions from the list. False, with
// stream and list untouched, for text that is not JSON, a count that is not
// an integer, or a count of 0. The reply is read within its length only.
bool ParseSearchResult(const char* reply, int length, std::vector<std::wstring>& keys, CByteStream* stream);
