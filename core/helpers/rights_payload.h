// Wrapping of the module-rights request payload and unwrapping of the answer.
// The key is the rights request's setting and must equal the service's.
//
// Request: one digit n, then n digits of the body length, then the body (base64
// of the reversed payload XORed with the key stream). The answer adds the
// payload's length in digits after the body.
#pragma once

#include <string>

std::string WrapRightsPayload(const std::string& payload, const std::string& key);
// Empty when the text is refused (too short, a digit count above 5, an
// inconsistent length, or an empty key).
std::string UnwrapRightsPayload(const std::string& text, const std::string& key);
