// Remembers the slide size of the presentation whose slide show began, for
// mapping rectangles onto the show (FitRectToSlideRatio). Called by the event
// sink on the host's event thread when a show begins.
#pragma once

#include "platform/pptcom/presentation.h"

// Takes over presentation and lets it go. 1 done; 0 when the host fails, and
// the size of the previous show stands.
int UpdateSlideSizeOfPlay(PowerPoint::_Presentation presentation);
