// The shapes every service module answers in: compact JSON bodies, and the
// services' error answer {"code", "message"} with an HTTP status, which is what
// the program's clients read a refusal from.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

std::string CompactJson(const Json::Value& value);
Reply JsonAnswer(const Json::Value& value, int status = 200);
// The platform's list answer {"total", "limit", "items"} with the page the request's "limit=(offset,count)" asks for.
Reply ListPage(const std::vector<Json::Value>& matching, const RecordedRequest& request);
// Success that carries nothing: a 200 with an empty body.
Reply EmptyAnswer();
Reply Refusal(int status, const std::string& code, const std::string& message);
// The user service's refusal of a request without the credentials a service asks for.
Reply Unauthorised(const std::string& message);
// The request carries the user service's MAC authorisation ("Authorization: MAC id=...").
bool SignedWithMac(const RecordedRequest& request);

// The body as a JSON object; false for an empty body, broken JSON or another type.
bool ReadJsonObject(const std::string& text, Json::Value& object);
// A plain unsigned decimal ("0", "42"); false for signs, spaces, other text or overflow.
bool ReadDecimal(const std::string& text, uint64_t& value);
// A fresh identifier in the services' form (8-4-4-4-12 lower-case hex digits).
std::string NewIdentifier();

}  // namespace orva::test::cloudsim
