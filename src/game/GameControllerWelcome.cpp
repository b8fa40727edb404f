// The welcome-back panel of the hub: the offline amount and its three payouts.
#include "effects/Popup.h"
#include "game/GameController.h"
#include "game/rules/Offers.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"
#include "platform/ui/Shown.h"
#include "sound/SoundCues.h"

using rules::offers;

void GameController::OpenWelcome(int totalSec) {
  if (sv.tutorial || video) return;
  // A resume over the open panel leaves its offer as it is, so nothing shown is lost or counted twice.
  if (WelcomePanel && WelcomePanel->activeSelf()) return;
  // The amount goes into welcomeMoney before the minimum is tested, so the field follows the
  // latest offer even when that is too small to show.
  const rules::WelcomeOffer offer = rules::welcomeOffer(sv, totalSec);
  welcomeMoney = offer.amount;
  if (offer.amount < rules::welcomeOfferMinimum) return;
  // Matched by one CountDown in each of the three payouts; the detour to the gem panel leaves it
  // standing.
  CountUp();
  playCue(app(), Cue::WelcomeBack);
  WelcomePanel->transform.setAsLastSibling();
  rc::setText(TimeAway, offer.timeAwayText);
  rc::setText(TimeLimit, offer.limitText);
  rc::setText(Share, offer.shareText);
  rc::setText(WelcomeAmount, ReturnNum(welcomeMoney));
  WelcomePanel->setActive(true);
  // The fireworks fly behind the card.
  rc::Object& fireworks = scene().instantiate(SalutPrefab, &CanvasTransform->transform);
  fireworks.transform.setSiblingIndex(WelcomePanel->transform.siblingIndex());
  if (auto* popup = WelcomePanel->get<Popup>()) popup->Open();
}

void GameController::CloseWelcome() {
  CountDown();
  LightTap();
  FlyReward(WelcomePanel, false);
  // Saturating addition holds a huge balance at the int limit, where a plain sum would overflow.
  sv.money = rc::addSaturated(sv.money, welcomeMoney);
  MoneyRefresh();
  WelcomePanel->setActive(false);
  SavePrefs();
}

void GameController::GetWelcomeReward() {
  FlyReward(WelcomePanel, false);
  sv.money = rc::addSaturated(sv.money, rc::mulSaturated(welcomeMoney, offers.welcomeVideoFactor));
  MoneyRefresh();
  CountDown();
  WelcomePanel->setActive(false);
  SavePrefs();
}

// Pays nothing yet. While video is set, OpenWelcome returns at once, so a resume cannot replace
// the offer the video was asked for.
void GameController::WelcomeButton1() {
  LightTap();
  rt = rewardType::welcome;
  video = true;
}

void GameController::WelcomeButton2() {
  LightTap();
  // With too few gems nothing is spent or paid and the panel stays active, so its offer still
  // stands.
  if (sv.gems < offers.welcomeGemPrice) {
    WelcomePanel->transform.setSiblingIndex(WelcomeUnderGemsIndex);
    OpenGetMoreGems();
    return;
  }
  FlyReward(WelcomePanel, false);
  sv.money = rc::addSaturated(sv.money, rc::mulSaturated(welcomeMoney, offers.welcomeGemFactor));
  sv.gems = rc::subSaturated(sv.gems, offers.welcomeGemPrice);
  if (GemText) GemText->text = std::to_string(sv.gems);
  MoneyRefresh();
  CountDown();
  WelcomePanel->setActive(false);
  // Saved once money and gems have both changed, so the stored record holds the payout together
  // with its price.
  SavePrefs();
}
