// The simulated ad network: its timers, fill rate, shows, countdown and close button, its pointer capture,
// and the "ads" script command that drives it.
#include <gtest/gtest.h>

#include "platform/services/AdScript.h"
#include "platform/host/ScriptRunner.h"
#include "platform/services/Notice.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace rc::test {
namespace {

// Each test moves a SimulatedAdNetwork forward by hand, either frame by frame through run or at
// once through completePending, and checks which notices came out. A Recorder turns the notices
// into short strings in the order they were raised, so a test compares whole sequences and catches
// a missing, extra or misplaced one. An ad goes through a fixed order here: initialize, load,
// wait, show, then close or finish. The last test covers the script command, whose lines are
// checked for form before they run against a network.
constexpr const char* unit = "2622ed94e55f9d79";
const glm::ivec2 screen{540, 960};

TEST(Notice, AHandlerRemovedDuringARaiseIsSkippedAndOneAddedWaitsForTheNext) {
  Notice<int> notice;
  std::vector<std::string> calls;
  // Filled in after the first handler is subscribed, so that handler must capture it by reference
  // to see the id it removes.
  NoticeId second;
  notice.subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    notice.unsubscribe(second);
    notice.subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = notice.subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
  notice.raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  // Two subscribed, one removed and one added: the first handler and the late one remain, although
  // the late one has not been called yet.
  EXPECT_EQ(notice.count(), 2u);
}

// Every notice of both formats, written down as "format.notice".
struct Recorder {
  std::vector<std::string> seen;
  // Filled by the six ad notices that share the ad helper. Banner revenue and both kinds of
  // failure add to seen alone, so an index fits both lists just where none of those came in
  // between.
  std::vector<AdInfo> infos;
  // The handlers keep this and are not unsubscribed, so a recorder must stay where it was built
  // and outlive the last notice the network raises.
  explicit Recorder(AdNetwork& ads) {
    ads.sdkInitialized.subscribe([this](const AdConfiguration& c) { seen.push_back("ready " + c.countryCode); });
    ads.bannerRevenuePaid.subscribe([this](const std::string&, const AdInfo&) { seen.push_back("banner.revenue"); });
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      const std::string p = f == AdFormat::Interstitial ? "inter." : "reward.";
      AdFormatNotices& n = ads.notices(f);
      // Builds one handler per notice name. The prefix is captured by copy because p ends with its
      // turn of the loop, while the handlers run much later.
      auto ad = [this, p](const char* name) {
        return [this, p, name](const std::string&, const AdInfo& i) {
          seen.push_back(p + name);
          infos.push_back(i);
        };
      };
      n.loaded.subscribe(ad("loaded"));
      n.displayed.subscribe(ad("displayed"));
      n.hidden.subscribe(ad("hidden"));
      n.clicked.subscribe(ad("clicked"));
      n.revenuePaid.subscribe(ad("revenue"));
      n.rewardGranted.subscribe(ad("granted"));
      // The failure notices have other signatures, with an AdError, so the helper above cannot
      // serve them.
      n.loadFailed.subscribe([this, p](const std::string&, const AdError&) { seen.push_back(p + "loadFailed"); });
      n.displayFailed.subscribe(
          [this, p](const std::string&, const AdError&, const AdInfo&) { seen.push_back(p + "displayFailed"); });
    }
  }
  void clear() {
    seen.clear();
    infos.clear();
  }
};

// Ticks in frames of a sixtieth of a second: 0.9 seconds are 54 ticks. Rounding matters because a
// float product just below a whole number would otherwise lose a frame.
void run(SimulatedAdNetwork& ads, float seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) ads.tick(1.0f / 60.0f);
}

// Callers attach their Recorder to the returned network, so the notice of the start is not in what
// they record.
SimulatedAdNetwork startedNetwork(double fill = 1.0) {
  SimulatedAdNetwork ads(7);
  ads.setFillRate(fill);
  ads.initialize();
  ads.completePending();
  return ads;
}

TEST(SimulatedAdNetwork, StartsAndLoadsAfterAShortTimeOnTheFrameClock) {
  SimulatedAdNetwork ads(7);
  Recorder r(ads);
  ads.setFillRate(1.0);
  ads.load(AdFormat::Rewarded, unit);
  // A tick of no length is enough for the failure to have arrived; no time has to pass.
  ads.tick(0.0f);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"reward.loadFailed"})) << "a load before the start fails";
  r.clear();
  ads.initialize();
  // The start is bracketed: not done after 54 ticks, done after 12 more, so it takes between 0.9
  // and 1.1 seconds.
  run(ads, 0.9f);
  EXPECT_FALSE(ads.isInitialized());
  run(ads, 0.2f);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"ready US"}));
  ads.load(AdFormat::Rewarded, unit);
  ads.load(AdFormat::Rewarded, unit);  // a second ask while loading is the same load
  // The load is bracketed the same way, between 1.4 and 1.6 seconds. Had the second ask been a
  // load of its own, a second "reward.loaded" would show up in the list below.
  run(ads, 1.4f);
  EXPECT_FALSE(ads.isReady(AdFormat::Rewarded, unit));
  run(ads, 0.2f);
  EXPECT_TRUE(ads.isReady(AdFormat::Rewarded, unit));
  EXPECT_EQ(r.seen, (std::vector<std::string>{"ready US", "reward.loaded"}));
}

TEST(SimulatedAdNetwork, TheFillRateDecidesAndTheSameSeedPlaysTheSame) {
  // Plays forty rounds of load, show and close, and returns them as text: first a plus or minus
  // for each load, then the revenues. Two runs are equal when both their fills and their payments
  // agree.
  auto outcomes = [](uint64_t seed, double fill) {
    SimulatedAdNetwork ads(seed);
    Recorder r(ads);
    ads.setFillRate(fill);
    ads.initialize();
    ads.completePending();
    for (int i = 0; i < 40; ++i) {
      ads.load(AdFormat::Interstitial, unit);
      ads.completePending();
      if (ads.isReady(AdFormat::Interstitial, unit)) ads.show(AdFormat::Interstitial, unit, "", "");
      // An ad left on screen would make the next show fail. After a failed load there is nothing
      // to close and the call changes nothing recorded here.
      ads.closeShown();
    }
    std::string text;
    // Other notices add nothing, and the signs all come before the revenues, so the first 40
    // characters are exactly the 40 load results that the substr checks compare.
    for (const std::string& s : r.seen) text += s == "inter.loaded" ? "+" : s == "inter.loadFailed" ? "-" : "";
    for (const AdInfo& i : r.infos) text += i.revenue > 0 ? std::to_string(i.revenue) : "";
    return text;
  };
  EXPECT_EQ(outcomes(3, 0.5), outcomes(3, 0.5));
  EXPECT_NE(outcomes(3, 0.5), outcomes(4, 0.5));
  EXPECT_EQ(outcomes(3, 0.0).substr(0, 40), std::string(40, '-'));
  EXPECT_EQ(outcomes(3, 1.0).substr(0, 40), std::string(40, '+'));
}

TEST(SimulatedAdNetwork, AWatchedRewardedAdPaysItsRevenueGrantsOnceAndHidesOnClose) {
  SimulatedAdNetwork ads = startedNetwork();
  Recorder r(ads);
  ads.load(AdFormat::Rewarded, unit);
  ads.completePending();
  r.clear();
  ads.show(AdFormat::Rewarded, unit, "", "");
  EXPECT_EQ(r.seen, (std::vector<std::string>{"reward.displayed", "reward.revenue"}));
  EXPECT_FALSE(ads.isReady(AdFormat::Rewarded, unit));
  // The list was cleared before the show, so entry 0 belongs to the displayed notice and entry 1
  // to the revenue.
  const AdInfo paid = r.infos[1];
  EXPECT_EQ(paid.networkName, "Simulated Exchange");
  EXPECT_EQ(paid.revenuePrecision, "estimated");
  EXPECT_GT(paid.revenue, 0.0);
  EXPECT_NE(paid.revenue, std::round(paid.revenue * 1000.0) / 1000.0) << "revenue carries several decimals";
  // The grant falls between 14.9 and 15.1 seconds of showing. The 5 seconds after that prove it is
  // not given again while the ad stays open.
  run(ads, 14.9f);
  EXPECT_EQ(r.seen.size(), 2u);
  run(ads, 0.2f);
  run(ads, 5.0f);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"reward.displayed", "reward.revenue", "reward.granted"}));
  EXPECT_TRUE(ads.coversScreen()) << "the ad stays until it is closed";
  EXPECT_TRUE(ads.closeShown());
  EXPECT_EQ(r.seen.back(), "reward.hidden");
  // The same impression id on the first and last notices ties the payment to the show that earned
  // it.
  EXPECT_EQ(r.infos.back().impressionId, paid.impressionId);
  EXPECT_FALSE(ads.closeShown());
}

TEST(SimulatedAdNetwork, ShowWithoutAnAdOrOverAnotherFailsToDisplay) {
  SimulatedAdNetwork ads = startedNetwork();
  Recorder r(ads);
  // Nothing is loaded yet, which is the first of the two ways to fail; the rewarded show below
  // fails because the interstitial is already on screen.
  ads.show(AdFormat::Interstitial, unit, "", "");
  ads.load(AdFormat::Interstitial, unit);
  ads.load(AdFormat::Rewarded, unit);
  ads.completePending();
  ads.show(AdFormat::Interstitial, unit, "", "");
  ads.show(AdFormat::Rewarded, unit, "", "");
  EXPECT_EQ(r.seen, (std::vector<std::string>{"inter.displayFailed", "inter.loaded", "reward.loaded",
                                               "inter.displayed", "inter.revenue", "reward.displayFailed"}));
  EXPECT_TRUE(ads.isReady(AdFormat::Rewarded, unit)) << "a failed show keeps the ad";
}

// Screen points of the close button and of the ad's middle.
glm::vec2 centreOf(const ScreenOverlay::Box& b) { return (b.min + b.max) * 0.5f; }
const glm::vec2 middle{270.0f, 480.0f};

// Expects the network to take the press, so it suits points on an ad that is showing; a press that
// should fall through calls pointerDown directly.
void press(SimulatedAdNetwork& ads, glm::vec2 p) {
  EXPECT_TRUE(ads.pointerDown(p, screen));
  ads.pointerUp(p, screen);
}

TEST(SimulatedAdNetwork, TheCloseButtonEndsTheAdAndARewardedOneClosedEarlyGrantsNothing) {
  SimulatedAdNetwork ads = startedNetwork();
  Recorder r(ads);
  const glm::vec2 close = centreOf(SimulatedAdNetwork::closeBox(screen));
  ads.load(AdFormat::Rewarded, unit);
  ads.load(AdFormat::Interstitial, unit);
  ads.completePending();
  r.clear();

  ads.show(AdFormat::Rewarded, unit, "", "");
  // Three seconds are well short of the 15 or so a grant takes, yet a rewarded ad can already be
  // closed. The expected list therefore goes from clicked to hidden with no grant.
  run(ads, 3.0f);
  press(ads, middle);
  press(ads, close);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"reward.displayed", "reward.revenue", "reward.clicked", "reward.hidden"}));
  r.clear();

  // An interstitial's close button waits for its countdown; until then a press there is a click on the ad.
  ads.show(AdFormat::Interstitial, unit, "", "");
  press(ads, close);
  EXPECT_TRUE(ads.coversScreen());
  // By 5.1 seconds the countdown is over, and the same point that counted as a click before now
  // closes the ad.
  run(ads, 5.1f);
  press(ads, close);
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_EQ(r.seen, (std::vector<std::string>{"inter.displayed", "inter.revenue", "inter.clicked", "inter.hidden"}));
}

TEST(SimulatedAdNetwork, TheBannerShowsAtTheBottomCentreAndTakesOnlyItsOwnPresses) {
  SimulatedAdNetwork ads(7);
  Recorder r(ads);
  ads.createBanner("e5ba0015a8ce2a2b", BannerPosition::BottomCenter);
  // Asked for before the start, the banner is remembered and appears, with its revenue, once the
  // network is ready.
  ads.showBanner("e5ba0015a8ce2a2b");
  ads.initialize();
  ads.completePending();
  EXPECT_TRUE(ads.bannerShown());
  EXPECT_EQ(r.seen, (std::vector<std::string>{"ready US", "banner.revenue"}));
  // The box is 384 pixels wide, 320 units at 1.2 pixels each, which leaves (540 - 384) / 2 = 78
  // pixels on either side. Its y starts at 0, so y counts up from the bottom edge.
  const ScreenOverlay::Box banner = SimulatedAdNetwork::bannerBox(screen);
  EXPECT_EQ(banner.min, glm::vec2(78.0f, 0.0f));
  EXPECT_EQ(banner.max, glm::vec2(462.0f, 60.0f)) << "50 of the layout's 800 units at 1.2 pixels a unit";
  ASSERT_EQ(ads.boxes(screen).size(), 1u);
  EXPECT_TRUE(ads.pointerDown({270.0f, 30.0f}, screen));
  ads.pointerUp({270.0f, 30.0f}, screen);
  // One pixel above the banner's top at 60, and next a point left of its edge at 78: both must go
  // on to the game beneath.
  EXPECT_FALSE(ads.pointerDown({270.0f, 61.0f}, screen));
  EXPECT_FALSE(ads.pointerDown({20.0f, 30.0f}, screen));
  EXPECT_FALSE(ads.coversScreen());
}

TEST(SimulatedAdNetwork, TheCoverShowsACountdownAndTheStateNeverHoldsTheKey) {
  SimulatedAdNetwork ads = startedNetwork();
  ads.setSdkKey("secret-key-text");
  ads.load(AdFormat::Rewarded, unit);
  ads.completePending();
  ads.show(AdFormat::Rewarded, unit, "", "");
  // With 12.5 of 15 seconds left the label reads 13, so the countdown rounds up.
  run(ads, 2.5f);
  auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& b : ads.boxes(screen))
      if (!b.text.empty()) out.push_back(b.text);
    return out;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"Rewarded ad", "Reward in 13", "X"}));
  const std::string state = ads.describe().dump();
  EXPECT_EQ(state.find("secret"), std::string::npos);
  // The state tells that a key was set without giving any of its text.
  EXPECT_NE(state.find(R"("keySet":true)"), std::string::npos);
  EXPECT_TRUE(ads.finishShown());
  EXPECT_FALSE(ads.coversScreen());
}

TEST(AdScript, LinesAreCheckedBeforeTheyRun) {
  // Each case pairs the arguments with a piece of the expected complaint; an empty piece means the
  // line is accepted.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"fill", "0.25"}, ""},
      {{"finish"}, ""},
      {{"close"}, ""},
      {{"ready"}, ""},
      {{"fill"}, "needs a RATE"},
      {{"fill", "1.5"}, "not from 0 to 1"},
      {{"fill", "nan"}, "not"},
      {{"fill", "lots"}, "is not a number"},
      {{"finish", "now"}, "ads needs"},
      {{"skip"}, "ads needs"},
  };
  for (const auto& [args, fault] : cases) {
    const std::string why = checkAdCommand(args);
    if (fault.empty())
      EXPECT_EQ(why, "") << args[0];
    else
      EXPECT_NE(why.find(fault), std::string::npos) << args[0] << ": " << why;
  }
  std::vector<ScriptCommand> parsed;
  ScriptError error;
  // The bad rate is found while parsing, before any command runs, and is reported at its own line,
  // counted from 1.
  EXPECT_FALSE(ScriptRunner::parse("frames 1\nads fill 2\n", parsed, error));
  EXPECT_EQ(error.line, 2);
  SimulatedAdNetwork ads = startedNetwork();
  // The form of this line is fine, as the table above shows; it fails when run because no ad is
  // showing.
  EXPECT_EQ(runAdCommand(ads, {"finish"}), "ads finish: no ad is on screen");
  EXPECT_EQ(runAdCommand(ads, {"fill", "0"}), "");
  EXPECT_EQ(ads.settings().fillRate, 0.0);
}

}  // namespace
}  // namespace rc::test
