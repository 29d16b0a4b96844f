/*
 * Answers three kinds of usage report with a short text, judging each body by its opening
 * characters alone. The handlers keep no state and send unrecognised bodies the same kind of
 * reply, with a different text.
 */
#include "tests/support/cloudsim/statistics_module.h"

namespace orva::test::cloudsim {
namespace {

Reply Text(const char* text) {
  Reply reply = Reply::Bytes(text);
  reply.contentType = "text/html";
  return reply;
}

}  // namespace

void StatisticsModule::Register(CloudServer& server) {
  server.Route("POST", kEventPath, [](const RecordedRequest& request) {
    return Text(request.body.rfind("data=", 0) == 0 ? "ok" : "no data");
  });
  server.Route("POST", kMissingResourcePath, [](const RecordedRequest& request) {
    return Text(request.body.rfind("missing_resource=", 0) == 0 ? "ok" : "no report");
  });
  server.Route("POST", kToolUsePath, [](const RecordedRequest& request) {
    return Text(request.body.rfind("{", 0) == 0 ? "ok" : "no report");
  });
}

}  // namespace orva::test::cloudsim
