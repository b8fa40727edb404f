/*
 * Registers named calls on the scene's automation that drive the reward panels, and two dump
 * sections that report their state. Operations without arguments come from one table of member
 * pointers and share a single wrapper; those that take an argument, and the save on the
 * AfkController, are registered by hand. A call answers with a text: empty when it went through,
 * otherwise the reason it was refused. The callbacks keep a reference to the controller and look
 * at it only when they run, so it must outlive them.
 */
#include "scenes/RewardsAutomation.h"

#include <utility>
#include <vector>

#include "game/GameController.h"
#include "platform/core/Automation.h"
#include "platform/services/SettingsStore.h"
#include "rewards/AfkController.h"

namespace {

using Json = nlohmann::ordered_json;
using Args = rc::Automation::Args;
using Operation = void (GameController::*)();

// The panel operations that take no arguments, by name.
const std::vector<std::pair<const char*, Operation>>& operations() {
  // Built on the first use and shared afterwards. A further operation without arguments needs only
  // a row here; one with a parameter does not fit the Operation type and needs its own addCall.
  static const std::vector<std::pair<const char*, Operation>> table = {
      {"GetWelcomeReward", &GameController::GetWelcomeReward},
      {"WelcomeButton1", &GameController::WelcomeButton1},
      {"WelcomeButton2", &GameController::WelcomeButton2},
      {"CloseWelcome", &GameController::CloseWelcome},
      {"OpenBonusMoney", &GameController::OpenBonusMoney},
      {"OpenMaxSpeed", &GameController::OpenMaxSpeed},
      {"OpenTimeTravel", &GameController::OpenTimeTravel},
      {"OpenGetMoreGems", &GameController::OpenGetMoreGems},
      {"OpenTimeTravelling", &GameController::OpenTimeTravelling},
      {"OpenTimeTravelEarned", &GameController::OpenTimeTravelEarned},
      {"BonusMoneyButton1", &GameController::BonusMoneyButton1},
      {"BonusGemButton1", &GameController::BonusGemButton1},
      {"MaxSpeedButton1", &GameController::MaxSpeedButton1},
      {"TimeTravelButton1", &GameController::TimeTravelButton1},
      {"TimeTravelButton2", &GameController::TimeTravelButton2},
      {"GetMoreGemsButton", &GameController::GetMoreGemsButton},
      {"BonusMoneyButton2", &GameController::BonusMoneyButton2},
      {"BonusGemButton2", &GameController::BonusGemButton2},
      {"MaxSpeedButton2", &GameController::MaxSpeedButton2},
      {"TimeTravelButton3", &GameController::TimeTravelButton3},
      {"TimeTravelButton4", &GameController::TimeTravelButton4},
      {"GetBonusMoneyReward", &GameController::GetBonusMoneyReward},
      {"GetBonusGemReward", &GameController::GetBonusGemReward},
      {"GetMaxSpeedReward", &GameController::GetMaxSpeedReward},
      {"GetTimeTravelReward", &GameController::GetTimeTravelReward},
      {"GetMoreGemsReward", &GameController::GetMoreGemsReward},
      {"GetReward", &GameController::GetReward},
      {"GetRewardInterstitial", &GameController::GetRewardInterstitial},
      {"CloseBonusMoneyPanel", &GameController::CloseBonusMoneyPanel},
      {"CloseBonusGemPanel", &GameController::CloseBonusGemPanel},
      {"CloseMaxSpeedPanel", &GameController::CloseMaxSpeedPanel},
      {"CloseTimeTravelPanel", &GameController::CloseTimeTravelPanel},
      {"CloseOpenTimeTravelEarned", &GameController::CloseOpenTimeTravelEarned},
      {"CloseGetMoreGems", &GameController::CloseGetMoreGems},
  };
  return table;
}

void addCalls(rc::Automation& a, GameController& gc) {
  for (const auto& [name, op] : operations()) {
    // The pointer is copied into the lambda under its own name because C++17 does not let a lambda
    // capture a structured binding directly.
    a.addCall(name, [&gc, op = op](const Args& args) -> std::string {
      // Checked before the operation runs, so a call such as OpenMaxSpeed with one stray argument
      // changes nothing and returns the message.
      if (!args.empty()) return "takes no arguments";
      (gc.*op)();
      return {};
    });
  }
  a.addCall("OpenWelcome", [&gc](const Args& args) -> std::string {
    // The count is checked first because the next line reads argument 0.
    if (args.size() != 1) return "needs one argument, the seconds away";
    gc.OpenWelcome(rc::argInt(args, 0));
    return {};
  });
  a.addCall("OpenBonusGem", [&gc](const Args& args) -> std::string {
    if (args.size() != 1) return "needs one argument, true for a bonus pickup";
    gc.OpenBonusGem(rc::argBool(args, 0));
    return {};
  });
  a.addCall("AfkController.Save", [&gc](const Args& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    // Looked up at the time of the call, so the registration does not depend on the component
    // being there already; without one the script gets a message instead of a null access.
    AfkController* afk = gc.get<AfkController>();
    if (!afk) return "there is no AfkController";
    afk->Save();
    return {};
  });
}

// The controller inherits from every card type, and each has its own dump(). The cast picks which
// one is meant; being to a reference, it copies nothing.
Json panelsJson(const GameController& gc) {
  Json j = Json::object();
  j["WelcomePanel"] = static_cast<const WelcomeCard&>(gc).dump();
  j["BonusMoneyPanel"] = static_cast<const BonusMoneyCard&>(gc).dump();
  j["BonusGemPanel"] = static_cast<const BonusGemCard&>(gc).dump();
  j["MaxSpeedPanel"] = static_cast<const MaxSpeedCard&>(gc).dump();
  j["TimeTravelPanel"] = static_cast<const TimeTravelCard&>(gc).dump();
  j["TimeTravellingPanel"] = static_cast<const TimeTravellingCard&>(gc).dump();
  j["TimeTravelEarnedPanel"] = static_cast<const TimeTravelEarnedCard&>(gc).dump();
  j["GetMoreGemsPanel"] = static_cast<const GetMoreGemsCard&>(gc).dump();
  // The two backdrops are plain members, not base cards, so they go through cardJson.
  j["Background"] = cardJson(gc.Background);
  j["Background2"] = cardJson(gc.Background2);
  return j;
}

Json afkJson(const GameController& gc) {
  const AfkController* afk = gc.get<AfkController>();
  // A default Json is null, so the section reads null when the component is missing, which differs
  // from an object with empty values.
  if (!afk) return Json();
  // A braced list of name and value pairs becomes a JSON object, and the ordered type keeps
  // initSave ahead of date.
  return {{"initSave", afk->initSave}, {"date", afk->at.date}};
}

}  // namespace

void setupRewardsAutomation(rc::Scene& scene, GameController& gc) {
  rc::Automation& a = scene.automation;
  addCalls(a, gc);
  // The section is a function, not a stored result: each dump shows the panels as they are at that
  // moment.
  a.addSection("panels", [&gc] { return panelsJson(gc); });
  a.addSection("afk", [&gc] { return afkJson(gc); });
}
