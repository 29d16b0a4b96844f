/*
 * Installs empty message handlers in ALSA and JACK, once per process.
 */
#include "platform/wave/sound_library_quiet.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <mutex>

namespace orva::wave {

namespace {

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void DropJackMessage(const char*) {}

}  // namespace

void QuietSoundLibraries() {
  static std::once_flag done;
  // The libraries keep these handlers globally, so one installation covers streams and mixer
  // alike.
  std::call_once(done, [] {
    snd_lib_error_set_handler(&DropAlsaMessage);
    jack_set_error_function(&DropJackMessage);
    jack_set_info_function(&DropJackMessage);
  });
}

}  // namespace orva::wave
