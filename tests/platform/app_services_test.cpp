// What a launch of the app is handed: the platform's HTTP client, unless the run must stay offline.
#include <gtest/gtest.h>

#include "platform/app/App.h"

using namespace rc;

namespace {

// A client that counts its requests and answers none.
class CountingHttp : public HttpClient {
public:
  // Drops the callback without calling it, so a request sent here is never answered. An offline
  // run, which must answer with an error, cannot pass with this client.
  void get(const std::string&, Done) override { ++requests; }
  void poll() override {}
  size_t inFlight() const override { return 0; }
  int requests = 0;
};

GameDefinition emptyGame() {
  GameDefinition game;
  game.firstScene = "Empty";
  game.scenes["Empty"] = [](Scene&) {};
  return game;
}

}  // namespace

TEST(AppServices, ALaunchUsesTheHostsHttpClientAndAnOfflineRunNeverAsksForIt) {
  const GameDefinition game = emptyGame();
  int made = 0;
  HostServices host;
  host.makeHttp = [&made]() -> std::unique_ptr<HttpClient> {
    ++made;
    return std::make_unique<CountingHttp>();
  };

  App online(game, AppOptions{}, host);
  auto* client = dynamic_cast<CountingHttp*>(online.context().http);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(made, 1);

  AppOptions replayOptions;
  replayOptions.offline = true;
  // The second round has no makeHttp at all: an offline run must get a working client without a
  // factory to call. In the first round the factory exists but must stay unused.
  for (const HostServices& services : {host, HostServices{}}) {
    App offline(game, replayOptions, services);
    ASSERT_NE(offline.context().http, nullptr);
    EXPECT_EQ(dynamic_cast<CountingHttp*>(offline.context().http), nullptr);
    HttpResponse answer;
    offline.context().http->get("http://127.0.0.1:9/report", [&answer](const HttpResponse& r) { answer = r; });
    offline.context().http->poll();
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(answer.error.empty());
  }
  // Still the one client of the online launch, so neither offline app called the factory.
  EXPECT_EQ(made, 1);
}
