// The program's one content-service SDK instance and the bridges through which
// its transfers report to the phone's cloud-file transfer objects.
//
// The instance is made at start-up on the user-interface thread (its HTTP
// session then belongs to that thread, which serves its messages, so every
// transfer and callback runs there) and released before the window layer goes;
// it is written only then and read without a lock in between. Its base
// addresses and the visitor-session base are settings with defaults on the
// product's example hosts, over https: its requests carry the teacher's
// authorisation or a content-service session, or ask for one.
//
// A bridge (HttpCallbackT) is the request's callback: it forwards the final
// notification to a method of its owner, whom it keeps alive through a shared
// reference until the request lets the bridge go; that is what ends an owner.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/settings/setting_keys.h"
#include "net/cssdk/instance.h"
#include "net/httplib/http_request.h"
#include "net/httplib/object.h"

namespace setting {
inline constexpr SSettingKey kContentServiceBase{L"ContentServiceSetting", L"BaseUrl",
                                                 L"https://cs.orvashow.example/v0.1"};
inline constexpr SSettingKey kContentServiceCdnBase{L"ContentServiceSetting", L"CdnBaseUrl",
                                                    L"https://cdncs.orvashow.example/v0.1"};
inline constexpr SSettingKey kVisitorSessionBase{L"ContentServiceSetting", L"VisitorSessionBase",
                                                 L"https://search.orvashow.example"};
}  // namespace setting

extern httplib::ScopedObject<cssdk::Instance> g_cssdkInstance;

// On the user-interface thread at start-up; false (and no instance) when the
// session cannot be made.
bool CreateCssdkInstance();
void ReleaseCssdkInstance();
// The visitor-session request's address.
std::string VisitorSessionUrl();

template <typename Owner, typename Base>
class HttpCallbackT : public Base {
 public:
  using Method = void (Owner::*)(int code, const std::string& text, httplib::ScopedObject<Base> callback);

  HttpCallbackT(std::shared_ptr<Owner> owner, Method method)
      : m_handler([owner = std::move(owner), method](int code, const std::string& text,
                                                     httplib::ScopedObject<Base> callback) {
          ((*owner).*method)(code, text, std::move(callback));
        }) {}

  void OnSuccess() override { m_handler(0, std::string(), httplib::ScopedObject<Base>(this)); }
  void OnError(int code, const std::string& text) override {
    m_handler(code, text, httplib::ScopedObject<Base>(this));
  }

 private:
  std::function<void(int, const std::string&, httplib::ScopedObject<Base>)> m_handler;
};

// Keeps the answer of its request, whatever its status, and reports success.
class CommonCallback : public httplib::HttpRequest::Callback {
 public:
  void OnResponse(const httplib::HttpRequest::Result& result) override;
  httplib::HttpRequest::Result GetResult() const { return m_result; }

 private:
  httplib::HttpRequest::Result m_result;
};
