// The six functions the audio line looks up by name.
#include <cstdint>

#include "platform/maker/streamlet/library/streamlet_client.h"

using orva::streamlet::CStreamletClient;

extern "C" {

__attribute__((visibility("default"))) bool InitNetworkEnv(const char* name, int a, uint32_t b, uint32_t c) {
  return CStreamletClient::Instance().Init(name, a, b, c);
}

__attribute__((visibility("default"))) void SetNotifyCallback(bool (*callback)(const char* text)) {
  CStreamletClient::Instance().SetNotify(callback);
}

__attribute__((visibility("default"))) void SetHandleDataFNCallback(bool (*callback)(int type, const char* data,
                                                                                     int length)) {
  CStreamletClient::Instance().SetData(callback);
}

__attribute__((visibility("default"))) bool SendLiveData(int type, const char* data, int length) {
  return CStreamletClient::Instance().Send(type, data, length);
}

__attribute__((visibility("default"))) void RequestLiveClientState() { CStreamletClient::Instance().RequestState(); }

__attribute__((visibility("default"))) void UninitNetworkEnv() { CStreamletClient::Instance().Uninit(); }

}  // extern "C"
