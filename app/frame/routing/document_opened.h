// What the frame does when the host reports a document it opened (event
// 1003, code 3): it keeps the document's kind, enables the caption and lays
// out the side panel; a document other than the one the program opened is
// saved at once under the shade window and becomes the program's open file,
// and the course pack forgets its output. The stream holds the kind, the
// name and the full path; it stays the caller's. UI thread only.
#pragma once

class CByteStream;
class CMainFrame;

void OnHostDocumentOpened(CMainFrame& frame, CByteStream& opened);
