/*
 * Runs HTTP GET requests side by side without blocking the caller. get() hands libcurl a transfer
 * whose state stays in requests_ until it ends, or sets a refusal aside; poll() moves the
 * transfers on and delivers both kinds of result. Callbacks therefore run inside poll(), never
 * inside get(). Destroying the client drops what is in flight without calling back.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

#include "platform/services/Url.h"

namespace rc {

struct CurlHttpClient::Request {
  CURL* easy = nullptr;
  std::string body;
  size_t maxBody = 0;
  bool cut = false;
  Done done;
};

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits) {
  static std::once_flag once;
  // The global setup belongs to the process, so all clients share one call.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  for (auto& [easy, request] : requests_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), request->easy);
    curl_easy_cleanup(request->easy);
  }
  requests_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::get(const std::string& url, Done done) {
  HttpResponse refused;
  refused.error = checkSendableUrl(url);
  CURL* easy = refused.error.empty() ? curl_easy_init() : nullptr;
  if (!easy) {
    if (refused.error.empty()) refused.error = "cannot start a request";
    refused_.emplace_back(std::move(done), refused);
    return;
  }
  auto request = std::make_unique<Request>();
  request->easy = easy;
  request->maxBody = limits_.maxBodyBytes;
  request->done = std::move(done);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is returned as the answer with its own status, because only the address given to
  // get() went through checkSendableUrl.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  // Keeps at most maxBody bytes: with a limit of 1000 and 900 stored, a piece of 300 adds 100 and
  // sets cut. The plus sign turns the lambda into the plain function pointer that a variadic call
  // needs.
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* r = static_cast<Request*>(user);
    const size_t bytes = size * count;
    const size_t room = r->maxBody - r->body.size();
    r->body.append(data, std::min(bytes, room));
    if (bytes <= room) return bytes;
    // Taking less than was handed stops the transfer: the rest of a large answer is never downloaded.
    r->cut = true;
    return 0;
  });
  // The Request lives on the heap, so this pointer stays good when its owner moves into the map.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  requests_[easy] = std::move(request);
}

void CurlHttpClient::poll() {
  // Refusals first, in the order they were asked for.
  auto refused = std::move(refused_);
  refused_.clear();
  for (auto& [done, response] : refused) done(response);
  if (requests_.empty()) return;
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left))
    if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
}

void CurlHttpClient::finish(void* easy, int code) {
  auto it = requests_.find(easy);
  if (it == requests_.end()) return;
  std::unique_ptr<Request> request = std::move(it->second);
  requests_.erase(it);
  HttpResponse response;
  // A write error with cut set is the callback's own stop, so the shortened body counts as an
  // answer. So does an error status such as 404: ok means only that a response came.
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && request->cut)) {
    response.ok = true;
    response.cut = request->cut;
    curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(request->body);
  } else {
    response.error = curl_easy_strerror(static_cast<CURLcode>(code));
  }
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), request->easy);
  curl_easy_cleanup(request->easy);
  // Called last, with the request already out of the map and its handle freed, so the callback can
  // start a new one.
  request->done(response);
}

}  // namespace rc
