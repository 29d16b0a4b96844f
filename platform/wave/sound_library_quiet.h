// The sound libraries under PortAudio (ALSA and JACK) print every failed look
// for a device on standard error: dozens of lines each time a device is
// opened on a machine without a sound card, on the teacher's terminal. Their
// messages are dropped instead; what the program needs to know it learns from
// PortAudio's answers and logs itself. Any thread; the first call does it.
#pragma once

namespace orva::wave {

void QuietSoundLibraries();

}  // namespace orva::wave
