// A table row of the refusals a service must answer: the reply to one request
// and the HTTP status and "code" it should have carried.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/cloudsim/selftest/curl_request.h"

namespace orva::test::cloudsim {

struct SExpectedRefusal {
  const char* what;
  CurlReply reply;
  long status;
  const char* code;
};

inline void ExpectRefusals(const std::vector<SExpectedRefusal>& cases) {
  for (const SExpectedRefusal& each : cases) {
    EXPECT_EQ(each.reply.status, each.status) << each.what << ": " << each.reply.body;
    EXPECT_EQ(each.reply.Answer()["code"].asString(), each.code) << each.what;
    EXPECT_TRUE(each.reply.Answer()["message"].isString()) << each.what;
  }
}

}  // namespace orva::test::cloudsim
