// The welcome-back panel: the offline amount and its three payouts.
#include "game/panels/WelcomeBack.h"

#include "effects/Popup.h"
#include "game/GameHub.h"
#include "game/panels/PanelStack.h"
#include "game/panels/RewardPanels.h"
#include "game/rules/Economy.h"
#include "game/rules/Offers.h"
#include "game/rules/Wallet.h"
#include "platform/core/Component.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "platform/ui/Shown.h"
#include "sound/SoundCues.h"

using rules::offers;

// Holds references only, so the owner, state, views, hub, stack and reward panels must outlive
// this object.
WelcomeBack::WelcomeBack(rc::Component& owner, GameState& state, MainViews& views, GameHub& hub, PanelStack& stack,
                         RewardPanels& panels)
    : owner_(owner), state_(state), views_(views), hub_(hub), stack_(stack), panels_(panels) {}

// Stays shut during the tutorial and while a video is pending, so the amount that video will pay
// on is not replaced.
void WelcomeBack::OpenWelcome(int totalSec) {
  if (state_.sv.tutorial || state_.video) return;
  rc::Object* panel = views_.WelcomePanel;
  // A resume over the open panel leaves its offer as it is, so nothing shown is lost or counted twice.
  if (panel && panel->activeSelf()) return;
  const rules::WelcomeOffer offer = rules::welcomeOffer(state_.sv, totalSec);
  // Kept in the state because the payouts run later and multiply this figure instead of working
  // the offer out again.
  state_.welcomeMoney = offer.amount;
  if (offer.amount < rules::welcomeOfferMinimum) return;
  stack_.open();
  playCue(owner_.app(), Cue::WelcomeBack);
  panel->transform.setAsLastSibling();
  rc::setText(views_.TimeAway, offer.timeAwayText);
  rc::setText(views_.TimeLimit, offer.limitText);
  rc::setText(views_.Share, offer.shareText);
  rc::setText(views_.WelcomeAmount, rules::shortNumber(state_.welcomeMoney));
  panel->setActive(true);
  // The fireworks fly behind the card.
  rc::Object& fireworks = owner_.scene().instantiate(SalutPrefab, &views_.CanvasTransform->transform);
  // Taking the panel's own index pushes the panel one place up, so the card is drawn over the
  // fireworks.
  fireworks.transform.setSiblingIndex(panel->transform.siblingIndex());
  if (auto* popup = panel->get<Popup>()) popup->Open();
}

// Closing the card is also the plain payout: the stored amount is added once, unmultiplied.
void WelcomeBack::CloseWelcome() {
  stack_.close();
  hub_.LightTap();
  panels_.FlyReward(views_.WelcomePanel, false);
  rules::earnMoney(state_.sv, state_.welcomeMoney);
  hub_.MoneyRefresh();
  views_.WelcomePanel->setActive(false);
  hub_.SavePrefs();
}

// Relies on WelcomeButton1 having left the card open and welcomeMoney untouched. An offer of 250
// pays 500, and a product too large for an int is held at the top of the range.
void WelcomeBack::GetWelcomeReward() {
  panels_.FlyReward(views_.WelcomePanel, false);
  rules::earnMoney(state_.sv, rc::mulSaturated(state_.welcomeMoney, offers.welcomeVideoFactor));
  hub_.MoneyRefresh();
  stack_.close();
  views_.WelcomePanel->setActive(false);
  hub_.SavePrefs();
}

// Pays nothing itself; it records the reward type and raises the video flag, and GetWelcomeReward
// does the paying.
void WelcomeBack::WelcomeButton1() {
  hub_.LightTap();
  state_.rt = rewardType::welcome;
  state_.video = true;
}

void WelcomeBack::WelcomeButton2() {
  hub_.LightTap();
  // A refused spend takes no gems, and the early return leaves the card open with its offer
  // intact.
  if (!rules::spendGems(state_.sv, offers.welcomeGemPrice)) {
    // The get-more-gems layer opens over the card.
    if (views_.Background2) PanelStack::placeUnder(*views_.WelcomePanel, *views_.Background2);
    panels_.OpenGetMoreGems();
    return;
  }
  panels_.FlyReward(views_.WelcomePanel, false);
  rules::earnMoney(state_.sv, rc::mulSaturated(state_.welcomeMoney, offers.welcomeGemFactor));
  hub_.RefreshGemText();
  hub_.MoneyRefresh();
  stack_.close();
  views_.WelcomePanel->setActive(false);
  // Saved last, so the gems spent and the money gained are stored together.
  hub_.SavePrefs();
}
