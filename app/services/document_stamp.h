// The frame's document stamp: a 32-bit value renewed whenever a presentation
// is opened, created or closed. A card that inserts after a download takes
// the stamp when the download starts and drops the result when the stamp has
// changed meanwhile: the presentation it was meant for is gone. The frame
// renews it; cards (and the handlers after them) read it. UI thread only.
#pragma once

#include <cstdint>

uint32_t CurrentDocumentStamp();
// A new value, never the one before, so that a renewal always tells.
void RenewDocumentStamp();
