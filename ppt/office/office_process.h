// Whether the office this program drives still runs. The teacher may run an
// office of their own beside it, so a process name proves nothing: the
// library's office is known by the pipe it listens on, which names this
// process ("orvashow_<pid>_...") or is the one the library was told to attach
// to (ORVASHOW_OFFICE_PIPE), and which stands in that office's command line.
#pragma once

bool OwnOfficeRuns();
