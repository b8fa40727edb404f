/*
 * Runs each GET through the browser's fetch and calls the caller's callback only from poll, not
 * from get or from the script. get stores the callback under a new id and starts the fetch; the
 * script later calls ridecityFetchDone, which checks that the client still lives and passes the
 * answer to finish. finish pairs the callback with its response and moves it from requests_ to
 * finished_, where poll picks it up.
 */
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

// Starts a GET that does not follow redirects, ends after totalMs, reads at most maxBody bytes of the body (the
// rest is not fetched, and the answer says it was cut) and reports to ridecityFetchDone. The browser gives no
// separate connect time-out, so the total one covers it.
EM_JS(void, startFetch, (void* client, int id, const char* url, int totalMs, int maxBody), {
  const address = UTF8ToString(url);
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), totalMs);
  const report = (ok, status, bytes, cut, error) => {
    clearTimeout(timer);
    const bodyPtr = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, bodyPtr);
    const errorSize = lengthBytesUTF8(error) + 1;
    const errorPtr = _malloc(errorSize);
    stringToUTF8(error, errorPtr, errorSize);
    _ridecityFetchDone(client, id, ok ? 1 : 0, status, bodyPtr, bytes.length, cut ? 1 : 0, errorPtr);
    _free(bodyPtr);
    _free(errorPtr);
  };
  const readBody = async (response) => {
    const body = new Uint8Array(maxBody);
    let size = 0;
    if (!response.body) return {bytes: body.subarray(0, 0), cut: false};
    const reader = response.body.getReader();
    for (;;) {
      const {done, value} = await reader.read();
      if (done) return {bytes: body.subarray(0, size), cut: false};
      const room = maxBody - size;
      body.set(value.subarray(0, room), size);
      size += Math.min(room, value.length);
      // With maxBody 10, size 8 and a chunk of 5, room is 2: two bytes are copied, size becomes
      // 10, and 5 > 2 marks the body as cut. A body of exactly 10 bytes is not cut, because the
      // next read reports done.
      if (value.length > room) {
        // The cancel is not awaited, and its rejection is swallowed so that it does not surface as
        // an unhandled one.
        reader.cancel().catch(() => {});
        return {bytes: body.subarray(0, size), cut: true};
      }
    }
  };
  fetch(address, {method: "GET", redirect: "manual", cache: "no-store", credentials: "omit", signal: abort.signal})
      .then(response => {
        if (response.type === "opaqueredirect") return report(true, 300, new Uint8Array(0), false, "");
        return readBody(response).then(read => report(true, response.status, read.bytes, read.cut, ""));
      })
      .catch(e => report(false, 0, new Uint8Array(0), false,
                         abort.signal.aborted ? "timed out after " + totalMs + " ms" : String(e.message || e)));
});

}  // namespace

FetchHttpClient::FetchHttpClient(HttpLimits limits) : limits_(limits) { liveClients().insert(this); }

FetchHttpClient::~FetchHttpClient() { liveClients().erase(this); }

void FetchHttpClient::get(const std::string& url, Done done) {
  HttpResponse refused;
  refused.error = checkSendableUrl(url);
  if (!refused.error.empty()) {
    // Queued rather than called here, so a caller sees the same order for a refused address as for
    // a fetched one: get returns first, done runs later.
    finished_.emplace_back(std::move(done), refused);
    return;
  }
  const int id = nextId_++;
  requests_[id] = std::move(done);
  startFetch(this, id, url.c_str(), static_cast<int>(limits_.connectTimeoutMs + limits_.totalTimeoutMs),
             static_cast<int>(limits_.maxBodyBytes));
}

void FetchHttpClient::finish(int id, bool ok, long status, std::string body, bool cut, std::string error) {
  auto it = requests_.find(id);
  // The entry is erased once answered, so a second report for the same id does nothing.
  if (it == requests_.end()) return;
  HttpResponse response;
  response.ok = ok;
  response.status = status;
  response.body = std::move(body);
  response.cut = cut;
  response.error = std::move(error);
  finished_.emplace_back(std::move(it->second), std::move(response));
  requests_.erase(it);
}

void FetchHttpClient::poll() {
  // The list is taken out before any callback runs: a callback may call get, and a refused address
  // would then append to finished_ during the loop. Such an answer waits for the next poll.
  auto finished = std::move(finished_);
  finished_.clear();
  for (auto& [done, response] : finished) done(response);
}

}  // namespace rc

extern "C" EMSCRIPTEN_KEEPALIVE void ridecityFetchDone(void* client, int id, int ok, int status, const char* body,
                                                      int bodySize, int cut, const char* error) {
  auto* c = static_cast<rc::FetchHttpClient*>(client);
  // The pointer is only compared until it is found in the set, since the client may be gone by
  // now.
  if (!rc::liveClients().count(c)) return;
  // The body is copied by its length, so zero bytes inside it survive; the script frees both
  // buffers as soon as this returns.
  c->finish(id, ok != 0, status, std::string(body, static_cast<size_t>(bodySize)), cut != 0, error);
}
