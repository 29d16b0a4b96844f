// What a caller that changes something in the cloud (a delete, a rename, a
// record stored) reads of the service's answer before it lets go of the
// teacher's item. The buffered engine hands an error page over as an answer
// with the transfer's code 0 and the HTTP status beside it, so the body alone
// never says the service did what it was asked: a JSON error body of a 5xx
// answer reads like any other object.
#pragma once

#include <string>

struct CDownloadResult;

// True when a server answered with a status outside 2xx.
bool IsRefusedAnswer(const CDownloadResult& result);
// What the teacher reads about a refused answer: the answer's own "message"
// when its body is a JSON object with one, else the language text 140001 with
// the status.
std::wstring RefusalMessage(const CDownloadResult& result);
