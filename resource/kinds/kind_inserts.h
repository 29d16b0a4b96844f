// What the insert roads of the kinds share: the answer of a placeholder that
// asks for a download while one already runs (the one download replaces the
// first placeholder, so the new one goes at once), and the parameters an
// insert completion receives.
#pragma once

#include <string>

#include "resource/handler/cloud_resource_handler.h"

// The 1100 answer read; a failed one releases the handler and gives false,
// as does a second placeholder while a download runs, or one of a handler
// that has nothing to fill it with (both go again).
bool PlaceholderToFill(CCloudResourceHandler& handler, CByteStream& result, SPlaceholderResult& placed,
                       bool fillable = true);

// The insert parameters a completion delegate is fired with.
inline CInsertParamer* InsertParametersOf(void* argument) {
  return static_cast<CInsertParamer*>(static_cast<CInvokeParamer*>(argument));
}
inline CInvokeParamer* InvokeParametersOf(void* argument) { return static_cast<CInvokeParamer*>(argument); }

// Ends a completion: the result stays the downloader's, the parameters go.
inline void DropParameters(CInvokeParamer* parameters) {
  parameters->ClearResult();
  delete parameters;
}

// Whether an address a list or a service named is a web page (http or https, any case).
bool IsWebLink(const std::wstring& address);

// A lab file by command 1120 (forward slashes in its path) with its picture, counted in the statistics.
void InsertLabFile(const CInsertParamer& parameters, const std::wstring& picture, std::wstring path);

// Whether the card that asked for the download is still the handler's trigger and is shown.
bool AskingCardShown(const CCloudResourceHandler& handler, const CInvokeParamer& parameters);
