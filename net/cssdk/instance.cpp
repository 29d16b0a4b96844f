/*
 * Creates the session and starts transfers on it: constructing the transfer object sends the first
 * request, and that object may go when the call returns, because the callback holds all that later
 * chunks need.
 */
#include "net/cssdk/instance.h"

namespace cssdk {

Instance::Instance() : m_session(httplib::HttpSession::Create()) {}

void Instance::Upload(const file::FileUpload::Param& param,
                      const httplib::ScopedObject<file::FileUpload::Callback>& callback) {
  httplib::ScopedObject<file::FileUpload> upload(new file::FileUpload(*this, param, callback));
}

void Instance::Download(const file::FileDownload::Param& param,
                        const httplib::ScopedObject<file::FileDownload::Callback>& callback) {
  httplib::ScopedObject<file::FileDownload> download(new file::FileDownload(*this, param, callback));
}

}  // namespace cssdk
