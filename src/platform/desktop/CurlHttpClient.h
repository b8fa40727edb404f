#pragma once
// The HTTP client on one libcurl multi handle: poll() moves every request on without waiting.
#include <map>
#include <memory>
#include <vector>

#include "platform/services/HttpClient.h"

namespace rc {

class CurlHttpClient : public HttpClient {
public:
  explicit CurlHttpClient(HttpLimits limits = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // An address that checkSendableUrl refuses is never contacted: it fails at the next poll.
  void get(const std::string& url, Done done) override;
  void poll() override;
  size_t inFlight() const override { return requests_.size() + refused_.size(); }

private:
  struct Request;
  void finish(void* easy, int code);

  HttpLimits limits_;
  void* multi_ = nullptr;
  std::map<void*, std::unique_ptr<Request>> requests_;
  std::vector<std::pair<Done, HttpResponse>> refused_;
};

}  // namespace rc
