// Ad start-up, the banner and the revenue report against a real HTTP server on loopback; the payout of watched ads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../platform/LoopbackServer.h"
#include "AdsFixture.h"
#include "ads/AdsController.h"
#include "ads/AdsInters.h"
#include "ads/AdsPayout.h"
#include "ads/AdsReward.h"

namespace ads::test {
namespace {

using rc::test::LoopbackServer;

// Two different well-formed ids, so a test can tell an id that was read at start from one written
// to the data folder later.
constexpr const char* firstId = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* secondId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// A started scene with the controller, one slot of each format and the network already asked to start.
struct Started {
  // The ad unit ids are static members that outlive a test, so each Started sets them afresh. The
  // scene starts last, once the key, the back-end address, the buttons and the labels are in place
  // for the components to find.
  explicit Started(AdsFixture& f) {
    AdsController::adsBannerID = bannerUnit;
    AdsInters::adsInterstitialID = interstitialUnit;
    AdsReward::adsRewardedID = rewardedUnit;
    rc::Object& o = f.scene.spawn("AdsController");
    controller = &o.add<AdsController>();
    controller->sdkKey = sdkKey;
    controller->backendBaseUrl = f.backendBaseUrl;
    payout = &o.add<AdsPayout>();
    rewardButton = &f.adButton("BonusMoneyButton1");
    interButton = &f.adButton("TimeTravelButton1");
    auto& r = rewardButton->object().add<AdsReward>();
    r.buttonViewAds = rewardButton;
    r.textAvailibleAds = &f.labelOf(*rewardButton);
    auto& i = interButton->object().add<AdsInters>();
    i.buttonViewAds = interButton;
    i.textAvailibleAds = &f.labelOf(*interButton);
    f.scene.start();
  }
  // These pointers lead into the fixture's scene, so a Started must not be used after its
  // AdsFixture is gone, and controller must not be followed once its object is destroyed.
  AdsController* controller;
  AdsPayout* payout;
  rc::Button* rewardButton;
  rc::Button* interButton;
};

// Plays until the slot's button is ready (the network starts in 1 s, loads take 1.5 s, failed ones retry).
void untilReady(AdsFixture& f, rc::Button& button) {
  // Forty steps of 0.5 s give at most 20 s of game time, enough for the start, a load and some
  // retries. The assertion below leaves only this helper when it fails.
  for (int i = 0; i < 40 && !button.interactable; ++i) f.play(0.5f);
  ASSERT_TRUE(button.interactable);
}

// Plays until every request has an answer or about 10 seconds of frames have passed.
void untilAnswered(AdsFixture& f) {
  // Game time alone does not bring an answer, because the requests are real ones. The 15 ms sleep
  // gives them wall-clock time, 600 × 15 ms = 9 s at the most besides the work of the frames.
  for (int i = 0; i < 600 && f.http.inFlight() > 0; ++i) {
    f.play(1.0f / 60.0f);
    ::usleep(15000);
  }
}

bool logHas(const rc::Log& log, const std::string& text) {
  for (const std::string& line : log.lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(AdsController, StartsTheNetworkWithTheKeyAndUserIdAndShowsTheBannerOnceReady) {
  AdsFixture f;
  Started s(f);
  const auto state = f.ads.describe();
  EXPECT_EQ(state["keySet"], true);
  EXPECT_EQ(state["userId"], "USER_ID");
  EXPECT_FALSE(f.ads.isInitialized());
  // Just past the one second the network takes to start; the 1.6 s played further down then covers
  // the banner's load of 1.5 s.
  f.play(1.1f);
  EXPECT_TRUE(f.ads.isInitialized());
  EXPECT_EQ(f.ads.describe()["banner"]["adUnitId"], bannerUnit);
  f.play(1.6f);
  EXPECT_TRUE(f.ads.bannerShown());
  EXPECT_TRUE(logHas(f.log, "Ad network initialised"));
  EXPECT_TRUE(logHas(f.log, "Revenue reports are off"));
  // The key is handed to the network but must not turn up in any log line.
  for (const std::string& line : f.log.lines()) EXPECT_EQ(line.find(sdkKey), std::string::npos) << line;
  // Destroying the controller has to take away exactly its own subscription; one left behind would
  // call into a dead object at the next notice.
  const size_t subscribed = f.ads.sdkInitialized.count();
  f.scene.destroy(s.controller->object());
  f.play(0.1f);
  EXPECT_EQ(f.ads.sdkInitialized.count(), subscribed - 1);
}

TEST(AdsController, EachPaidRewardedImpressionSendsOneReportWithItsValuesEncodedAndTheIdReadAtStart) {
  LoopbackServer server;
  ASSERT_GT(server.port, 0);
  AdsFixture f(server.base() + "/ads");
  f.ads.settings().networkName = "Ads & Co Exchange";
  f.ads.settings().countryCode = "DE";
  // The stored id ends in a newline, while the expected addresses below end in the bare id, so the
  // line end has to be dropped on reading.
  f.startWithId(std::string(firstId) + "\n");
  Started s(f);
  untilReady(f, *s.rewardButton);
  untilReady(f, *s.interButton);

  // The banner has paid by now, and an interstitial pays too: neither is reported.
  s.interButton->click();
  f.ads.finishShown();
  untilAnswered(f);
  EXPECT_TRUE(server.paths().empty());

  // The network sets the amounts, so the test records them as they are paid and builds the
  // expected addresses from them. Subscribing here, after the interstitial, leaves just the two
  // rewarded impressions in the list.
  std::vector<double> revenues;
  f.ads.notices(rc::AdFormat::Rewarded).revenuePaid.subscribe(
      [&](const std::string&, const rc::AdInfo& i) { revenues.push_back(i.revenue); });
  // The ad is closed at once, yet a report is expected: the revenue belongs to the impression, not
  // to watching the ad to its end.
  s.rewardButton->click();
  f.ads.closeShown();
  // Not read again: a report never waits on the disk.
  f.data.write("advertising-id", std::string(secondId) + "\n");
  untilReady(f, *s.rewardButton);
  s.rewardButton->click();
  f.ads.closeShown();
  untilAnswered(f);

  ASSERT_EQ(revenues.size(), 2u);
  // The network name "Ads & Co Exchange" must arrive as Ads+%26+Co+Exchange; a bare & would end
  // the parameter early and start another. Both addresses carry firstId, although secondId was in
  // the file before the second ad was shown.
  const std::vector<std::string> expected = {
      "/ads/rt-revenue-api/?bundle=com.ridecity.game&revenue=" + AdsController::RevenueText(revenues[0]) +
          "&country=DE&network=Ads+%26+Co+Exchange&precision=estimated&idfa=" + firstId,
      "/ads/rt-revenue-api/?bundle=com.ridecity.game&revenue=" + AdsController::RevenueText(revenues[1]) +
          "&country=DE&network=Ads+%26+Co+Exchange&precision=estimated&idfa=" + firstId,
  };
  // The two reports travel side by side, so the server may take them in either order.
  EXPECT_THAT(server.paths(), testing::UnorderedElementsAreArray(expected));
  ASSERT_EQ(s.controller->reports().size(), 2u);
  // The controller lists its reports in the order of the impressions, so they can be checked by
  // index even though the server's list cannot.
  EXPECT_EQ(s.controller->reports()[0].address, server.base() + expected[0]);
  EXPECT_EQ(s.controller->reports()[1].state, "answered 200");
  EXPECT_TRUE(logHas(f.log, std::string("AAID: ") + firstId));
  EXPECT_FALSE(logHas(f.log, std::string("AAID: ") + secondId));
  EXPECT_TRUE(logHas(f.log, "Revenue report: " + server.base() + expected[1]));
  EXPECT_TRUE(logHas(f.log, R"(Response = {"status":"ok"})"));
}

TEST(AdsController, RevenueTextUsesAPointAndTheShortestExactDigits) {
  // 1234567.5 would lose digits in a format of six significant digits, and 0.1 + 0.2 needs all
  // seventeen to be told apart from 0.3. A whole amount has no decimal point, and a very small one
  // takes an exponent.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.001234, "0.001234"}, {1234567.5, "1234567.5"}, {0.1 + 0.2, "0.30000000000000004"}, {2.0, "2"},
      {1e-7, "1e-07"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(AdsController::RevenueText(value), text);
    // Reading the text back must give the identical double, hence the exact comparison.
    EXPECT_EQ(std::stod(AdsController::RevenueText(value)), value);
  }
}

TEST(AdsController, AnUnreadableIdOrAFailedRequestSendsOrChangesNothingAndBlocksNoFrame) {
  LoopbackServer slow(5.0);
  ASSERT_GT(slow.port, 0);
  AdsFixture f(slow.base());
  f.startWithoutId();
  Started s(f);
  untilReady(f, *s.rewardButton);
  s.rewardButton->click();
  f.ads.finishShown();
  // Half a second of frames gives a report the chance to appear, so the empty list below means
  // that none was made.
  f.play(0.5f);
  EXPECT_TRUE(s.controller->reports().empty());
  EXPECT_TRUE(logHas(f.log, "AAID: cannot be read"));

  // A damaged id is replaced as a missing one is; the next report goes to a server that answers after five seconds,
  // and frames run on meanwhile.
  f.startWithId("damaged\n");
  untilReady(f, *s.rewardButton);
  s.rewardButton->click();
  f.ads.finishShown();
  const uint64_t before = f.scene.frameCount();
  // The sleeps add up to 400 × 10 ms = 4 s, less than the server's delay of 5 s. The loop ends as
  // soon as the request has arrived, so the report should still be "sent" when it is checked
  // below.
  for (int i = 0; i < 400 && slow.paths().empty(); ++i) {
    f.play(1.0f / 60.0f);
    ::usleep(10000);
  }
  ASSERT_EQ(slow.paths().size(), 1u) << "the request reached the server while frames ran";
  // The id is the last parameter of the address, so everything after the six characters of
  // "&idfa=" belongs to it.
  const std::string idfa = slow.paths()[0].substr(slow.paths()[0].find("&idfa=") + 6);
  // The replacement id is made during the run, so only its form can be checked, not its value.
  EXPECT_TRUE(rc::FileAdvertisingId::isUuid(idfa)) << idfa;
  EXPECT_GT(f.scene.frameCount(), before);
  ASSERT_EQ(s.controller->reports().size(), 1u);
  EXPECT_EQ(s.controller->reports()[0].state, "sent") << "the answer is still on its way";
  // The slot must load its next ad while the earlier report is still unanswered.
  untilReady(f, *s.rewardButton);
}

TEST(AdsController, ARefusedReportIsLoggedAndTheGameGoesOn) {
  // This relies on nothing listening at port 9 of the loopback address, so that the connection
  // fails quickly instead of waiting for an answer.
  AdsFixture f("http://127.0.0.1:9");
  f.startWithId(std::string(firstId) + "\n");
  Started s(f);
  untilReady(f, *s.rewardButton);
  s.rewardButton->click();
  f.ads.finishShown();
  untilAnswered(f);
  ASSERT_EQ(s.controller->reports().size(), 1u);
  // rfind with position 0 tests for a prefix. The reason after "failed: " depends on the system,
  // so it is printed on failure but not compared.
  EXPECT_EQ(s.controller->reports()[0].state.rfind("failed: ", 0), 0u) << s.controller->reports()[0].state;
  EXPECT_TRUE(logHas(f.log, "Revenue report failed"));
  untilReady(f, *s.rewardButton);
}

TEST(AdsController, TheBackEndsAnswerReachesTheLogOnlyAsItsStatusAndAShortEscapedStart) {
  LoopbackServer server;
  ASSERT_GT(server.port, 0);
  AdsFixture f(server.base() + "/hostile");
  f.startWithId(std::string(firstId) + "\n");
  Started s(f);
  untilReady(f, *s.rewardButton);
  s.rewardButton->click();
  f.ads.finishShown();
  untilAnswered(f);
  ASSERT_EQ(s.controller->reports().size(), 1u);
  EXPECT_EQ(s.controller->reports()[0].state, "answered 200");
  std::string response;
  for (const std::string& line : f.log.lines()) {
    // A raw newline would let the answer begin a log line of its own, and a raw escape character
    // could steer a terminal that shows the log.
    EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << "a raw answer reached the log: " << line.substr(0, 80);
    EXPECT_NE(line.rfind("settings: kept", 0), 0u) << "a forged line: " << line;
    if (line.rfind("Response = ", 0) == 0) response = line;
  }
  // In the raw string \x1b and \n are ordinary characters, a backslash and what follows it, so
  // this expects the escaped form of the answer on one line.
  EXPECT_EQ(response.rfind(R"(Response = \x1b[2J\x1b[31mforged\nsettings: kept the unreadable file as /x\n)", 0), 0u)
      << response;
  EXPECT_NE(response.find("(status 200, cut at the size limit)"), std::string::npos) << response;
  // The limit covers the whole line, with the prefix and the note about the cut as well as the
  // part of the answer that was kept.
  EXPECT_LT(response.size(), 300u);
}

// Counts the payouts the game controller would make.
struct CountingDispatch : AdRewardDispatch {
  int rewards = 0;
  int interstitials = 0;
  void GetReward() override { ++rewards; }
  void GetRewardInterstitial() override { ++interstitials; }
};

TEST(AdsPayout, EachWatchedAdPaysOnceAndAnAdClosedEarlyPaysNothing) {
  AdsFixture f;
  Started s(f);
  CountingDispatch dispatch;
  s.payout->dispatch = &dispatch;
  untilReady(f, *s.rewardButton);
  untilReady(f, *s.interButton);

  s.rewardButton->click();
  // Five seconds leave the countdown unfinished, whereas the 15.5 s played for the next ad carry
  // it past its end.
  f.play(5.0f);
  f.ads.closeShown();
  EXPECT_EQ(dispatch.rewards, 0) << "closed before the end";

  untilReady(f, *s.rewardButton);
  s.rewardButton->click();
  f.play(15.5f);
  EXPECT_EQ(dispatch.rewards, 1) << "paid at the end of the countdown";
  ASSERT_TRUE(f.ads.coversScreen());
  rc::AdInfo watched;
  // The repeated notice carries the impression id of the ad still on screen, so it has to be taken
  // before closeShown.
  watched.impressionId = f.ads.describe()["onScreen"]["impressionId"];
  f.ads.notices(rc::AdFormat::Rewarded).rewardGranted.raise(rewardedUnit, watched);
  f.ads.closeShown();
  EXPECT_EQ(dispatch.rewards, 1) << "a second end notice of the same ad pays nothing more";
  EXPECT_EQ(dispatch.interstitials, 0);

  s.interButton->click();
  f.play(1.0f);
  EXPECT_EQ(dispatch.interstitials, 0) << "not before it is hidden";
  f.ads.closeShown();
  EXPECT_EQ(dispatch.interstitials, 1);
  // This hidden notice comes with an empty AdInfo and no ad on screen, and it must not add a
  // second payout.
  f.ads.notices(rc::AdFormat::Interstitial).hidden.raise(interstitialUnit, rc::AdInfo{});
  EXPECT_EQ(dispatch.interstitials, 1);
  EXPECT_EQ(dispatch.rewards, 1);
}

}  // namespace
}  // namespace ads::test
