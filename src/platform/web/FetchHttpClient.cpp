#include "platform/web/FetchHttpClient.h"

#include <emscripten.h>
#include <set>

#include "platform/services/Url.h"

namespace rc {

namespace {

// Every live client, so a fetch that ends after its client has gone is dropped.
std::set<FetchHttpClient*>& liveClients() {
  static std::set<FetchHttpClient*> clients;
  return clients;
}

// Starts a GET that does not follow redirects, ends after totalMs, keeps at most maxBody bytes of the body and
// reports to ridecityFetchDone. The browser gives no separate connect time-out, so the total one covers it.
EM_JS(void, startFetch, (void* client, int id, const char* url, int totalMs, int maxBody), {
  const address = UTF8ToString(url);
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), totalMs);
  const report = (ok, status, body, error) => {
    clearTimeout(timer);
    const bytes = body ? body.subarray(0, maxBody) : new Uint8Array(0);
    const bodyPtr = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, bodyPtr);
    const errorSize = lengthBytesUTF8(error) + 1;
    const errorPtr = _malloc(errorSize);
    stringToUTF8(error, errorPtr, errorSize);
    _ridecityFetchDone(client, id, ok ? 1 : 0, status, bodyPtr, bytes.length, errorPtr);
    _free(bodyPtr);
    _free(errorPtr);
  };
  fetch(address, {method: "GET", redirect: "manual", cache: "no-store", credentials: "omit", signal: abort.signal})
      .then(response => {
        if (response.type === "opaqueredirect") return report(true, 300, null, "");
        return response.arrayBuffer().then(buffer => report(true, response.status, new Uint8Array(buffer), ""));
      })
      .catch(e => report(false, 0, null, abort.signal.aborted ? "timed out after " + totalMs + " ms" : String(e.message || e)));
});

}  // namespace

FetchHttpClient::FetchHttpClient(HttpLimits limits) : limits_(limits) { liveClients().insert(this); }

FetchHttpClient::~FetchHttpClient() { liveClients().erase(this); }

void FetchHttpClient::get(const std::string& url, Done done) {
  HttpResponse refused;
  refused.error = checkSendableUrl(url);
  if (!refused.error.empty()) {
    finished_.emplace_back(std::move(done), refused);
    return;
  }
  const int id = nextId_++;
  requests_[id] = std::move(done);
  startFetch(this, id, url.c_str(), static_cast<int>(limits_.connectTimeoutMs + limits_.totalTimeoutMs),
             static_cast<int>(limits_.maxBodyBytes));
}

void FetchHttpClient::finish(int id, bool ok, long status, std::string body, std::string error) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  HttpResponse response;
  response.ok = ok;
  response.status = status;
  response.body = std::move(body);
  response.error = std::move(error);
  finished_.emplace_back(std::move(it->second), std::move(response));
  requests_.erase(it);
}

void FetchHttpClient::poll() {
  auto finished = std::move(finished_);
  finished_.clear();
  for (auto& [done, response] : finished) done(response);
}

}  // namespace rc

extern "C" EMSCRIPTEN_KEEPALIVE void ridecityFetchDone(void* client, int id, int ok, int status, const char* body,
                                                      int bodySize, const char* error) {
  auto* c = static_cast<rc::FetchHttpClient*>(client);
  if (!rc::liveClients().count(c)) return;
  c->finish(id, ok != 0, status, std::string(body, static_cast<size_t>(bodySize)), error);
}
