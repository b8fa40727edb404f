#pragma once
// An HTTP client for runs that must not reach the network (replays): every request fails, on the next poll.
#include <vector>

#include "platform/services/HttpClient.h"

namespace rc {

class OfflineHttpClient : public HttpClient {
public:
  void get(const std::string& url, Done done) override;
  void poll() override;
  size_t inFlight() const override { return waiting_.size(); }

private:
  std::vector<Done> waiting_;
};

}  // namespace rc
