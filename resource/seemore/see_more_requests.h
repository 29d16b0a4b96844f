// What the see-more windows share about their requests and notices: a tree
// request sender that downloads one cloud address (an empty address queues
// nothing), the school their queries search, and the debug line every notice
// of their windows writes.
#pragma once

#include <cstdint>
#include <string>

#include "cloud/tree/tree_request.h"

namespace DuiLib {
struct TNotifyUI;
}  // namespace DuiLib

CTreeRequest::Sender CloudDownload(std::wstring url);
// The school whose library the signed-in teacher may search; 0 for the public catalogue.
int64_t SeeMoreSchoolId();
void WriteNoticeLine(const DuiLib::TNotifyUI& msg);
