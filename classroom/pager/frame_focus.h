// The overlay's tools hand the keyboard back to the main frame when they are
// done with the pointer, so the show's keys keep working.
#pragma once

// Brings the main frame forward and gives it the focus; nothing without one.
void FocusMainFrame();
