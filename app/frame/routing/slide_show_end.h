// The end of a slide show the teacher confirmed in the stop box: the show's
// tool bar stops keeping itself on top, the show's word-card and question
// windows are refreshed, every player program the show started is closed,
// the host is asked to end the show and the 3D presentation tool is told.
// UI thread only.
#pragma once

class CMainFrame;

void EndSlideShowFromFrame(CMainFrame& frame);
