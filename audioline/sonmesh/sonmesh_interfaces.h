// The interfaces through which the line's inputs, outputs, listeners and mixer
// meet, inside the program and for outside users of the exported class. Their
// operation order is part of that contract and stays as declared.
#pragma once

#include <string>

#include "audioline/sonmesh/line_format.h"

namespace Sonmesh {

class ISonmeshIn;

class ISonmeshInListener {
 public:
  // One block from source, in production order; runs with the source's
  // listener lock held, so it must not add or remove listeners of that source.
  virtual void OnData(ISonmeshIn* source, const void* data, unsigned length) = 0;

 protected:
  ~ISonmeshInListener() = default;
};

class ISonmeshIn {
 public:
  virtual bool Open() = 0;
  virtual bool IsOpen() = 0;
  virtual bool Close() = 0;
  virtual bool Start() = 0;
  virtual bool Stop() = 0;
  virtual void AddListener(ISonmeshInListener* listener) = 0;
  virtual void RemoveListener(ISonmeshInListener* listener) = 0;
  virtual bool IsMuted() = 0;
  virtual void SetMute(bool muted) = 0;
  virtual const ZVLineWin::ZVLineFormat& GetFormat() = 0;

 protected:
  ~ISonmeshIn() = default;
};

class ISonmeshOut {
 public:
  // A command for the sink; sinks without commands ignore it and report true.
  virtual bool HandleCommand(int commandId, std::string text);
  virtual bool Open() = 0;
  virtual bool Close() = 0;
  virtual bool Stop() = 0;
  virtual bool Start() = 0;
  virtual ~ISonmeshOut() = default;
  virtual const ZVLineWin::ZVLineFormat& GetFormat() = 0;
  // One block already in the sink's format.
  virtual void Write(ZVLineWin::ZVLineBuffer block) = 0;
};

class IZVLineRecorder : public ISonmeshOut {};

class IZVLineMixerListener {
 public:
  virtual void OnMixerControlChange() = 0;

 protected:
  ~IZVLineMixerListener() = default;
};

class ISonmeshMixer {
 public:
  virtual bool GetMute(bool* muted) = 0;
  virtual bool SetMute(bool muted) = 0;
  virtual bool GetMicrophoneVolume(unsigned* volume) = 0;
  virtual bool SetMicrophoneVolume(unsigned volume) = 0;
  virtual bool GetMicrophoneVolumeRange(unsigned* minimum, unsigned* maximum) = 0;
  virtual bool GetSpeakerVolume(unsigned* volume) = 0;
  virtual bool SetSpeakerVolume(unsigned volume) = 0;
  virtual bool GetSpeakerVolumeRange(unsigned* minimum, unsigned* maximum) = 0;

 protected:
  ~ISonmeshMixer() = default;
};

}  // namespace Sonmesh
