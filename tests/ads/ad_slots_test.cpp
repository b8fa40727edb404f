// The interstitial and rewarded slots: WAIT and Reward, set-up order, the retry delays, shared notices, destroy.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdsInters.h"
#include "ads/AdsReward.h"

namespace ads::test {
namespace {

template <class Slot>
Slot& slotOn(AdsFixture& f, rc::Button& button) {
  Slot& slot = button.object().add<Slot>();
  slot.buttonViewAds = &button;
  slot.textAvailibleAds = &f.labelOf(button);
  return slot;
}

void setIds() {
  AdsInters::adsInterstitialID = interstitialUnit;
  AdsReward::adsRewardedID = rewardedUnit;
}

// Calls fn between the creation and the start-up of the scene's components.
class BetweenCreateAndStart : public rc::Component {
public:
  std::function<void()> fn;
  void onResume() override { fn(); }
};

TEST(AdSlots, SetUpWaitsThenLoadsAtCreationOrAtStartAndAgainWhenTheNetworkIsReady) {
  setIds();
  AdsFixture f;
  rc::Button& interButton = f.adButton("TimeTravelButton1");
  rc::Button& rewardButton = f.adButton("WelcomeButton1");
  AdsInters& inters = slotOn<AdsInters>(f, interButton);
  AdsReward& reward = slotOn<AdsReward>(f, rewardButton);
  size_t loadsAfterCreate = 99;
  f.scene.spawn("Marker").add<BetweenCreateAndStart>().fn = [&] { loadsAfterCreate = f.ads.loads.size(); };
  f.scene.start();
  EXPECT_EQ(loadsAfterCreate, 1u) << "only the interstitial loads at creation";
  EXPECT_EQ(f.ads.loads.size(), 2u) << "the rewarded slot loads at start-up";
  EXPECT_EQ(interButton.listenerCount(), 1u);
  EXPECT_EQ(rewardButton.listenerCount(), 1u);
  for (rc::Button* b : {&interButton, &rewardButton}) {
    EXPECT_FALSE(b->interactable);
    EXPECT_EQ(f.labelOf(*b).text, "WAIT");
  }
  // Both loads came before the network started, so both fail and back off; the start loads both again.
  f.play(0.1f);
  EXPECT_EQ(inters.retryAttempt, 1);
  EXPECT_EQ(reward.retryAttempt, 1);
  f.ads.initialize();
  f.play(1.1f);
  EXPECT_EQ(f.ads.loads.size(), 4u);
  f.play(1.6f);
  for (rc::Button* b : {&interButton, &rewardButton}) {
    EXPECT_TRUE(b->interactable);
    EXPECT_EQ(f.labelOf(*b).text, "Reward");
  }
  EXPECT_EQ(inters.retryAttempt, 0);
  EXPECT_EQ(reward.retryAttempt, 0);
}

// The waits between each failed load and the next load, for a run of load results.
std::vector<float> retryWaits(const std::string& outcomes) {
  setIds();
  AdsFixture f;
  f.ads.initialize();
  f.ads.completePending();
  rc::Button& button = f.adButton("WelcomeButton1");
  slotOn<AdsReward>(f, button);
  std::vector<float> failures;
  f.ads.notices(rc::AdFormat::Rewarded).loadFailed.subscribe(
      [&](const std::string&, const rc::AdError&) { failures.push_back(f.scene.time()); });
  // After the run, loads fill again, so the waits end with it.
  f.ads.outcomes = outcomes + "S";
  f.scene.start();
  size_t played = 0;
  while (played <= outcomes.size() && f.scene.time() < 1000.0f) {
    f.play(0.5f);
    // A filled ad is shown and stays on screen, and the slot loads the next at once.
    if (button.interactable && !f.ads.coversScreen()) button.click();
    played = f.ads.loads.size();
  }
  std::vector<float> waits;
  for (size_t i = 0; i < failures.size() && i + 1 < f.ads.loads.size(); ++i) {
    const float next = *std::upper_bound(f.ads.loads.begin(), f.ads.loads.end(), failures[i]);
    waits.push_back(std::round(next - failures[i]));
  }
  return waits;
}

TEST(AdSlots, FailedLoadsRetryAfterDoublingDelaysCappedAt64AndASuccessStartsOver) {
  EXPECT_EQ(retryWaits("FFFSF"), (std::vector<float>{2, 4, 8, 2}));
  EXPECT_EQ(retryWaits("FFFFFFFFFFS"), (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64, 64, 64}));
}

TEST(AdSlots, TwoSlotsShareOneFormatsNoticesAndAClickWithoutAReadyAdDoesNothing) {
  setIds();
  AdsFixture f;
  f.ads.initialize();
  f.ads.completePending();
  rc::Button& one = f.adButton("BonusMoneyButton1");
  rc::Button& two = f.adButton("BonusGemButton1");
  slotOn<AdsReward>(f, one);
  slotOn<AdsReward>(f, two);
  f.scene.start();
  f.play(1.6f);
  EXPECT_TRUE(one.interactable);
  EXPECT_TRUE(two.interactable);
  EXPECT_EQ(f.labelOf(two).text, "Reward");

  f.ads.outcomes = "F";
  two.click();
  ASSERT_TRUE(f.ads.coversScreen());
  for (rc::Button* b : {&one, &two}) {
    EXPECT_FALSE(b->interactable);
    EXPECT_EQ(f.labelOf(*b).text, "WAIT");
  }
  EXPECT_TRUE(f.ads.describe()["loading"].size() == 1) << "the next ad loads while this one is on screen";
  f.ads.closeShown();

  // Enabled, but the network has no ad: a click shows nothing.
  f.play(1.6f);
  one.interactable = true;
  one.click();
  EXPECT_FALSE(f.ads.coversScreen());
}

TEST(AdSlots, ADisplayFailureReloadsAtOnceAndKeepsTheButton) {
  setIds();
  AdsFixture f;
  f.ads.initialize();
  f.ads.completePending();
  rc::Button& button = f.adButton("GetMoreGemsButton");
  AdsReward& slot = slotOn<AdsReward>(f, button);
  f.scene.start();
  f.play(1.6f);
  const size_t loads = f.ads.loads.size();
  f.ads.notices(rc::AdFormat::Rewarded).displayFailed.raise(rewardedUnit, rc::AdError{1, "x"}, rc::AdInfo{});
  EXPECT_EQ(f.ads.loads.size(), loads + 1);
  EXPECT_TRUE(button.interactable);
  EXPECT_EQ(f.labelOf(button).text, "Reward");
  EXPECT_EQ(slot.retryAttempt, 0);
}

TEST(AdSlots, DestroyUnsubscribesEveryHandlerButLeavesTheButton) {
  setIds();
  AdsFixture f;
  rc::Button& interButton = f.adButton("TimeTravelButton1");
  rc::Button& rewardButton = f.adButton("TimeTravelButton2");
  AdsInters& inters = slotOn<AdsInters>(f, interButton);
  AdsReward& reward = slotOn<AdsReward>(f, rewardButton);
  f.scene.start();
  const rc::AdFormatNotices& i = f.ads.notices(rc::AdFormat::Interstitial);
  const rc::AdFormatNotices& r = f.ads.notices(rc::AdFormat::Rewarded);
  EXPECT_EQ(f.ads.sdkInitialized.count(), 2u);
  EXPECT_EQ(i.loaded.count() + i.loadFailed.count() + i.displayed.count() + i.displayFailed.count() +
                i.clicked.count() + i.hidden.count(),
            6u);
  f.scene.destroy(inters);
  f.scene.destroy(reward);
  f.play(0.1f);
  EXPECT_EQ(f.ads.sdkInitialized.count(), 0u);
  for (const rc::AdFormatNotices* n : {&i, &r})
    EXPECT_EQ(n->loaded.count() + n->loadFailed.count() + n->displayed.count() + n->displayFailed.count() +
                  n->clicked.count() + n->hidden.count(),
              0u);
  EXPECT_EQ(interButton.listenerCount(), 1u);
  // The retry timers of the failed loads went with the slots.
  f.ads.initialize();
  const size_t loads = f.ads.loads.size();
  f.play(5.0f);
  EXPECT_EQ(f.ads.loads.size(), loads);
  interButton.click();
  EXPECT_FALSE(f.ads.coversScreen());
}

}  // namespace
}  // namespace ads::test
