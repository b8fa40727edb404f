// The welcome-back panel of the hub: the offline amount and its three payouts.
#include <algorithm>
#include <fmt/format.h>

#include "effects/Popup.h"
#include "game/GameController.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scene.h"

namespace {

void setChildText(rc::Object* panel, int index, const std::string& text) {
  if (!panel || static_cast<int>(panel->childCount()) <= index) return;
  if (auto* label = panel->child(index).get<rc::Label>()) label->text = text;
}

}  // namespace

void GameController::OpenWelcome(int totalSec) {
  if (sv.tutorial || video) return;
  // A resume over the open panel leaves its offer as it is, so nothing shown is lost or counted twice.
  if (WelcomePanel && WelcomePanel->activeSelf()) return;
  const int limit = rc::addSaturated(rc::mulSaturated(sv.itemsU[3], 3600), 3600);
  const int t = totalSec < 0 ? 0 : std::min(totalSec, limit);
  const int h = t / 3600;
  const int rest = t % 3600;
  const int m = rest / 60;
  const int s = rest % 60;
  const float share = static_cast<float>(rc::addSaturated(sv.itemsU[2], 1)) * 0.1f;
  const float hours = static_cast<float>(h * 3600 + m * 60 + s) / 3600.0f;
  const int amount = rc::floorToInt(share * hours * static_cast<float>(sv.DPS));
  welcomeMoney = amount;
  if (amount < 10) return;
  CountUp();
  WelcomePanel->transform.setAsLastSibling();
  setChildText(WelcomePanel, 1, fmt::format("{}:{}:{}", rc::pad2(h), rc::pad2(m), rc::pad2(s)));
  setChildText(WelcomePanel, 2, rc::pad2(rc::addSaturated(sv.itemsU[3], 1)) + ":00:00");
  setChildText(WelcomePanel, 3, std::to_string(rc::addSaturated(rc::mulSaturated(sv.itemsU[2], 10), 10)) + "%");
  setChildText(WelcomePanel, 4, ReturnNum(welcomeMoney));
  WelcomePanel->setActive(true);
  scene().instantiate(SalutPrefab, &CanvasTransform->transform);
  if (auto* popup = WelcomePanel->get<Popup>()) popup->Open();
}

void GameController::CloseWelcome() {
  CountDown();
  LightTap();
  sv.money = rc::addSaturated(sv.money, welcomeMoney);
  MoneyRefresh();
  WelcomePanel->setActive(false);
  SavePrefs();
}

void GameController::GetWelcomeReward() {
  sv.money = rc::addSaturated(sv.money, rc::mulSaturated(welcomeMoney, 2));
  MoneyRefresh();
  CountDown();
  WelcomePanel->setActive(false);
  SavePrefs();
}

void GameController::WelcomeButton1() {
  LightTap();
  rt = rewardType::welcome;
  video = true;
}

void GameController::WelcomeButton2() {
  LightTap();
  if (sv.gems < 5) {
    WelcomePanel->transform.setSiblingIndex(WelcomeUnderGemsIndex);
    OpenGetMoreGems();
    return;
  }
  sv.money = rc::addSaturated(sv.money, rc::mulSaturated(welcomeMoney, 5));
  sv.gems = rc::subSaturated(sv.gems, 5);
  if (GemText) GemText->text = std::to_string(sv.gems);
  MoneyRefresh();
  CountDown();
  WelcomePanel->setActive(false);
  SavePrefs();
}
