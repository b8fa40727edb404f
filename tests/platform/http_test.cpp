// Addresses, the HTTP client against a real loopback server, and the advertising id file.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>

#include <filesystem>
#include <fstream>

#include "FaultFileSystem.h"
#include "LoopbackServer.h"
#include "TempFolder.h"
#include "platform/services/AdvertisingId.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/Url.h"

namespace rc::test {
namespace {

TEST(Url, QueryValuesAreEncodedSoTheyCannotChangeTheAddress) {
  // A space becomes '+', and & = ? # + / become lowercase percent escapes, so a value can neither
  // open another parameter nor start a fragment. The pairs keep the order they are given in.
  const UrlResult r = buildUrl("https://ads.example.com/v1", "/rt-revenue-api/",
                               {{"bundle", "com.x"}, {"network", "Ads & Co=1?#"}, {"idfa", "a+b/c"}});
  ASSERT_TRUE(r.url) << r.error;
  EXPECT_EQ(*r.url, "https://ads.example.com/v1/rt-revenue-api/?bundle=com.x&network=Ads+%26+Co%3d1%3f%23&idfa=a%2bb%2fc");
}

TEST(Url, PathJoinsTheBaseWithOrWithoutItsOwnPath) {
  EXPECT_EQ(*buildUrl("https://h.example.com", "/p/", {{"k", "v"}}).url, "https://h.example.com/p/?k=v");
  // Base and path meet in one slash even when both bring their own, and an empty list of pairs
  // adds no question mark.
  EXPECT_EQ(*buildUrl("https://h.example.com/", "/p/", {}).url, "https://h.example.com/p/");
  EXPECT_FALSE(buildUrl("not an address", "/p/", {}).url);
}

TEST(Url, OnlyHttpsOrThisMachineMayBeSentTo) {
  // The exception for plain http covers exact hosts only: a neighbouring loopback address is
  // refused although it also stays on this machine. Https alone is not enough either, as an
  // address with a user part is refused.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://ads.example.com/x", true}, {"http://127.0.0.1:8080/x", true}, {"http://localhost/x", true},
      {"http://[::1]:9/x", true},          {"http://ads.example.com", false}, {"http://127.0.0.2", false},
      {"ftp://ads.example.com", false},    {"https://u@ads.example.com", false}, {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(checkSendableUrl(url).empty(), ok) << url;
}

TEST(Url, AnAddressInAMessageHidesItsPassword) {
  EXPECT_EQ(checkSendableUrl("https://player:hunter2@ads.example.com/x"),
            "\"https://(secret)@ads.example.com/x\" must not hold a user name");
  EXPECT_EQ(checkSendableUrl("http://player:hunter2@ads.example.com/x"),
            "\"http://(secret)@ads.example.com/x\" must not hold a user name");
}

// Runs polls until every request has finished or about 10 seconds of polling passed.
void pollUntilDone(HttpClient& http) {
  // Callbacks arrive through poll, so sleeping alone would never finish a request. Running out of
  // turns is not reported here, so callers check what they received.
  for (int i = 0; i < 2000 && http.inFlight() > 0; ++i) {
    http.poll();
    ::usleep(5000);
  }
}

TEST(CurlHttpClient, AGetReachesTheServerAndTheBodyComesBackFromPoll) {
  LoopbackServer server;
  ASSERT_GT(server.port, 0);
  CurlHttpClient http;
  std::vector<HttpResponse> done;
  http.get(server.base() + "/a/?x=1", [&](const HttpResponse& r) { done.push_back(r); });
  EXPECT_TRUE(done.empty()) << "get must return before the answer";
  pollUntilDone(http);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].ok) << done[0].error;
  EXPECT_EQ(done[0].status, 200);
  EXPECT_EQ(done[0].body, R"({"status":"ok"})");
  ASSERT_EQ(server.requests().size(), 1u);
  // Only what the library sends on its own: no headers of the game's.
  EXPECT_EQ(server.requests()[0], "/a/?x=1 | Host,Accept");
}

TEST(CurlHttpClient, TheIpv6LoopbackInBracketsIsSentToAndAnswers) {
  LoopbackServer server(0.0, "::1");
  ASSERT_GT(server.port, 0);
  ASSERT_EQ(server.base().rfind("http://[::1]:", 0), 0u);
  EXPECT_EQ(checkSendableUrl(server.base() + "/ads"), "");
  const UrlResult url = buildUrl(server.base() + "/ads", "/rt-revenue-api/", {{"bundle", "com.x"}});
  ASSERT_TRUE(url.url) << url.error;
  CurlHttpClient http;
  std::vector<HttpResponse> done;
  http.get(*url.url, [&](const HttpResponse& r) { done.push_back(r); });
  pollUntilDone(http);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].ok) << done[0].error;
  EXPECT_EQ(server.paths(), (std::vector<std::string>{"/ads/rt-revenue-api/?bundle=com.x"}));
}

TEST(CurlHttpClient, ALargeAnswerStopsAtTheLimitAndStillSucceedsWithItsStart) {
  LoopbackServer server;
  ASSERT_GT(server.port, 0);
  HttpLimits limits;
  limits.maxBodyBytes = 1000;
  CurlHttpClient http(limits);
  std::vector<HttpResponse> done;
  http.get(server.base() + "/big", [&](const HttpResponse& r) { done.push_back(r); });
  pollUntilDone(http);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].ok) << done[0].error;
  // The cut flag is what tells a shortened body from a whole one, since ok and status look the
  // same for both.
  EXPECT_TRUE(done[0].cut);
  EXPECT_EQ(done[0].status, 200);
  EXPECT_EQ(done[0].body, std::string(1000, 'x'));
  // The server finishes on its own time after the client stops reading, so wait up to 400 x 5 ms =
  // 2 s. A negative value means it has no total yet.
  for (int i = 0; i < 400 && server.sentOfBigAnswer() < 0; ++i) ::usleep(5000);
  // What the sockets' buffers hold at most, far short of the whole answer.
  EXPECT_GE(server.sentOfBigAnswer(), 0) << "the server was still sending";
  EXPECT_LT(server.sentOfBigAnswer(), 32L << 20);
}

int closedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // Port zero in the cleared struct asks the system for a free port. getsockname then reads back
  // which one, and since the socket never listens and is closed, a connection there is refused.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(s);
  return ntohs(address.sin_port);
}

TEST(CurlHttpClient, RefusedTimedOutAndForbiddenRequestsFailWithAReason) {
  LoopbackServer slow(3.0);
  ASSERT_GT(slow.port, 0);
  HttpLimits limits;
  limits.connectTimeoutMs = 500;
  limits.totalTimeoutMs = 400;
  CurlHttpClient http(limits);
  std::map<std::string, HttpResponse> done;
  // The returned callback copies name because the caller's temporary string is gone when the
  // answer arrives, while done is held by reference and must stay alive until the requests finish.
  auto keep = [&](const std::string& name) { return [&done, name](const HttpResponse& r) { done[name] = r; }; };
  http.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/", keep("refused"));
  http.get(slow.base() + "/slow", keep("timeout"));
  http.get("http://ads.example.com/", keep("forbidden"));
  http.poll();
  EXPECT_EQ(done.count("timeout"), 0u) << "a slow answer must not hold up a poll";
  pollUntilDone(http);
  ASSERT_EQ(done.size(), 3u);
  for (const auto& [name, r] : done) {
    EXPECT_FALSE(r.ok) << name;
    EXPECT_FALSE(r.error.empty()) << name;
  }
  EXPECT_NE(done["timeout"].error.find("imeout"), std::string::npos) << done["timeout"].error;
  EXPECT_NE(done["forbidden"].error.find("must use https"), std::string::npos);
}

TEST(FileAdvertisingId, ReadOnceAtStartAndMadeOnTheWritersThreadNeverTheCallers) {
  auto disk = std::make_shared<FaultFileSystem>();
  Log log;
  log.quiet = true;
  SettingsStore store(disk->folder(), &log, disk);
  // A disk that takes for ever to sync: neither making the id nor handing it over may wait for it.
  disk->holdSyncs(true);
  FileAdvertisingId id(disk->folder(), &store, &log, disk);
  std::string why;
  const auto made = id.read(why);
  ASSERT_TRUE(made) << why;
  EXPECT_TRUE(FileAdvertisingId::isUuid(*made));
  EXPECT_EQ((*made)[14], '4');
  EXPECT_FALSE(disk->has("advertising-id")) << "written by the writer thread, with the next flush";
  store.flush();
  disk->holdSyncs(false);
  ASSERT_TRUE(store.waitForDisk());
  EXPECT_EQ(disk->text("advertising-id"), *made + "\n");
  // Read once: a change on disk is seen at the next start, never in the middle of a run.
  disk->put("advertising-id", "0f8fad5b-d9cb-469f-a165-70867728950e\n");
  EXPECT_EQ(id.read(why), made);
  EXPECT_EQ(FileAdvertisingId(disk->folder(), &store, &log, disk).read(why), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_NE(FileAdvertisingId::randomUuid(), FileAdvertisingId::randomUuid());
  std::string none;
  EXPECT_FALSE(FileAdvertisingId("", &store).read(none));
  EXPECT_FALSE(none.empty());
}

TEST(FileAdvertisingId, ADamagedOrOversizedIdIsReplacedAsAMissingOneIs) {
  const std::string good = "0f8fad5b-d9cb-469f-a165-70867728950e";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not an id", "not-an-id\n"},
      {"an id with more after it", good + "\nmore\n"},
      {"capital letters", "0F8FAD5B-D9CB-469F-A165-70867728950E\n"},
      {"over 64 bytes", good + std::string(100, ' ')},
      {"a gigabyte", std::string(1u << 30, '0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    if (c.text.size() > 4096) {
      // Sparse, so the test costs no disk: only its size counts.
      std::ofstream(folder.file("advertising-id")).close();
      std::filesystem::resize_file(folder.file("advertising-id"), c.text.size());
    } else {
      folder.write("advertising-id", c.text);
    }
    Log log;
    log.quiet = true;
    std::optional<std::string> made;
    {
      SettingsStore store(folder.path, &log);
      FileAdvertisingId id(folder.path, &store, &log);
      std::string why;
      made = id.read(why);
      ASSERT_TRUE(made) << why;
      EXPECT_TRUE(FileAdvertisingId::isUuid(*made));
      store.flush();
      ASSERT_TRUE(store.waitForDisk());
    }
    EXPECT_EQ(folder.read("advertising-id"), *made + "\n");
    bool said = false;
    for (const std::string& line : log.lines()) said |= line.find("a new one takes its place") != std::string::npos;
    EXPECT_TRUE(said);
    // A short damaged text is kept aside, as every damaged input is.
    if (c.text.size() <= FileAdvertisingId::maxBytes)
      EXPECT_EQ(folder.read(folder.entries("advertising-id.unreadable")[0]), c.text);
  }
}

}  // namespace
}  // namespace rc::test
