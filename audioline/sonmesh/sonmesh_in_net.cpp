#include "audioline/sonmesh/sonmesh_in_net.h"

#include "audioline/sonmesh/copy_data_sender.h"
#include "audioline/sonmesh/live_stream_reports.h"
#include "audioline/sonmesh/report_codes.h"

namespace ZVLineWin {

CSonmeshInNet::~CSonmeshInNet() {
  CZVLineLiveStream::SetDataSink(nullptr);
  m_liveStream.Uninitialise();
}

bool CSonmeshInNet::Close() {
  m_liveStream.Uninitialise();
  return true;
}

bool CSonmeshInNet::Start() {
  m_liveStream.Receive(this);
  return m_liveStream.IsInitialised();
}

void CSonmeshInNet::OnLiveData(int type, const char* data, int length) {
  std::string_view bytes(data, static_cast<size_t>(length));
  switch (type) {
    case 0:
      // Only whole blocks are audio; anything else from the peer would reach
      // the speakers and the canceller misframed.
      if (static_cast<uint32_t>(length) == BlockBytes(GetFormat())) {
        Dispatch(data, static_cast<unsigned>(length));
      }
      break;
    case 1:
      SendCopyData(CZVLineLiveStream::NotifyWindow(), kReportLiveText, bytes);
      break;
    case 100:
      SendCopyData(CZVLineLiveStream::NotifyWindow(), kReportLiveText100, bytes);
      break;
    default:
      break;
  }
}

void CSonmeshInNet::OnStreamError(int code, const std::wstring& text) {
  SendCopyData(CZVLineLiveStream::NotifyWindow(), kReportLiveNotify, StreamErrorReport(code, WideToUtf8(text)));
}

}  // namespace ZVLineWin
