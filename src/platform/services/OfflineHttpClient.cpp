#include "platform/services/OfflineHttpClient.h"

namespace rc {

void OfflineHttpClient::get(const std::string& url, Done done) { waiting_.push_back(std::move(done)); }

void OfflineHttpClient::poll() {
  // Completions may start new requests; those fail on the next poll.
  std::vector<Done> due;
  due.swap(waiting_);
  HttpResponse failed;
  failed.error = "this run is offline";
  for (auto& done : due) done(failed);
}

}  // namespace rc
