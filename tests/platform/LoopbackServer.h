#pragma once
// A real HTTP server on 127.0.0.1 for the tests: python3's http.server in a child process that this test starts
// and stops. It writes each request's path and header names to a file, and answers slowly when asked to; a path
// starting with /big gets 64 MB, one starting with /hostile a long body with terminal codes and forged lines.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "TempFolder.h"

namespace rc::test {

class LoopbackServer {
public:
  // delaySeconds: how long each answer waits before it is sent; host: the loopback address it listens on
  // ("127.0.0.1" or "::1").
  explicit LoopbackServer(double delaySeconds = 0.0, std::string host = "127.0.0.1") : host_(std::move(host)) {
    const std::string script = folder.file("server.py");
    std::ofstream(script) << serverScript;
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      const std::string delay = std::to_string(delaySeconds);
      const std::string log = requestsFile();
      ::execlp("python3", "python3", script.c_str(), log.c_str(), delay.c_str(), host_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // The first line is the port the server bound; reading it also waits until it listens.
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    port = line.empty() ? 0 : std::stoi(line);
  }
  ~LoopbackServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string base() const {
    const bool v6 = host_.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port);
  }
  // The request lines seen so far: "PATH" followed by " | " and the header names in order.
  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::ifstream in(requestsFile());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Bytes the server got out of a "/big" answer (64 MB) before the client stopped it; -1 while it still sends.
  long sentOfBigAnswer() const {
    std::ifstream in(requestsFile() + ".sent");
    long sent = -1;
    in >> sent;
    return sent;
  }
  // Only the paths.
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const std::string& line : requests()) out.push_back(line.substr(0, line.find(" | ")));
    return out;
  }

  TempFolder folder;
  int port = 0;

private:
  std::string requestsFile() const { return folder.file("requests.txt"); }

  static constexpr const char* serverScript = R"(
import http.server, socket, sys, time
log_path, delay, host = sys.argv[1], float(sys.argv[2]), sys.argv[3]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log_path, 'a') as f:
            f.write(self.path + ' | ' + ','.join(self.headers.keys()) + '\n')
        time.sleep(delay)
        if self.path.startswith('/big'):
            self.send_big()
            return
        body = b'{"status":"ok"}'
        if self.path.startswith('/hostile'):
            body = b'\x1b[2J\x1b[31mforged\nsettings: kept the unreadable file as /x\n' + b'y' * 70000
        self.send_response(200)
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def send_big(self):
        size, sent = 64 << 20, 0
        self.send_response(200)
        self.send_header('Content-Length', str(size))
        self.end_headers()
        try:
            while sent < size:
                self.wfile.write(b'x' * 65536)
                sent += 65536
        except OSError:
            pass
        with open(log_path + '.sent', 'w') as f:
            f.write(str(sent))
    def log_message(self, *args):
        pass
class Server(http.server.ThreadingHTTPServer):
    address_family = socket.AF_INET6 if ':' in host else socket.AF_INET
server = Server((host, 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)";
  std::string host_;
  pid_t pid_ = -1;
};

}  // namespace rc::test
