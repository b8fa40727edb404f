#pragma once
// An HTTP client whose requests run without blocking a frame; completions come back on the main thread.
#include <cstddef>
#include <functional>
#include <string>

namespace rc {

// How a request ended: ok with the status and body, or the error text of a failure.
struct HttpResponse {
  bool ok = false;
  long status = 0;
  std::string body;
  // The answer was longer than the client takes: the transfer stopped there and body holds its start.
  bool cut = false;
  std::string error;
};

// What one request may take, on every platform's client.
struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  // A longer body stops the transfer here; the request still succeeds with the body's start.
  size_t maxBodyBytes = 64 * 1024;
};

class HttpClient {
public:
  using Done = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;
  // Starts a GET of url with an empty body; done runs later, from poll().
  virtual void get(const std::string& url, Done done) = 0;
  // Moves the requests on without waiting and runs the completions of finished ones; once per frame.
  virtual void poll() = 0;
  virtual size_t inFlight() const = 0;
};

}  // namespace rc
