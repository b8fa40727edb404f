#pragma once
// The HTTP client of the browser: each GET goes through the Fetch API; its completion waits for the next poll.
#include <map>
#include <vector>

#include "platform/services/HttpClient.h"

namespace rc {

class FetchHttpClient : public HttpClient {
public:
  // The same limits as the desktop's client: the connect and total time-outs and the body cap.
  explicit FetchHttpClient(HttpLimits limits = {});
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  // An address that checkSendableUrl refuses is never contacted: it fails at the next poll.
  void get(const std::string& url, Done done) override;
  void poll() override;
  size_t inFlight() const override { return requests_.size() + finished_.size(); }

  // Called by the page's script when a fetch ends.
  void finish(int id, bool ok, long status, std::string body, bool cut, std::string error);

private:
  HttpLimits limits_;
  int nextId_ = 1;
  std::map<int, Done> requests_;
  std::vector<std::pair<Done, HttpResponse>> finished_;
};

}  // namespace rc
