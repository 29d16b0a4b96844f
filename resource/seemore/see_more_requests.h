// What the see-more windows share about their requests and notices: a tree
// request sender that downloads one cloud address (an empty address queues
// nothing), and the debug line every notice of their windows writes.
#pragma once

#include <string>

#include "cloud/tree/tree_request.h"

namespace DuiLib {
struct TNotifyUI;
}  // namespace DuiLib

CTreeRequest::Sender CloudDownload(std::wstring url);
void WriteNoticeLine(const DuiLib::TNotifyUI& msg);
