/*
 * Lets scripts work the reward panels by name and read their state back as JSON.
 * setupRewardsAutomation registers the calls through addCalls, then two dump sections, "panels"
 * and "afk", on the scene's automation. A call checks its argument count before it touches the
 * game: a wrong count returns a message and changes nothing, and an empty string means the
 * operation ran. The registered functions hold the GameController by reference, so it has to stay
 * alive for as long as they can be called.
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
using Operation = void (*)(GameController&);

// The panel operations that take no arguments, by name.
const std::vector<std::pair<const char*, Operation>>& operations() {
  // Built once, on the first call. The lambdas capture nothing, which is what lets them convert to
  // the plain function pointer Operation; an operation that needs an argument cannot go here and
  // is registered on its own in addCalls. The strings are the names scripts use, so changing one
  // breaks the scripts that call it.
  static const std::vector<std::pair<const char*, Operation>> table = {
      {"GetWelcomeReward", [](GameController& gc) { gc.welcome.GetWelcomeReward(); }},
      {"WelcomeButton1", [](GameController& gc) { gc.welcome.WelcomeButton1(); }},
      {"WelcomeButton2", [](GameController& gc) { gc.welcome.WelcomeButton2(); }},
      {"CloseWelcome", [](GameController& gc) { gc.welcome.CloseWelcome(); }},
      {"OpenBonusMoney", [](GameController& gc) { gc.panels.OpenBonusMoney(); }},
      {"OpenMaxSpeed", [](GameController& gc) { gc.panels.OpenMaxSpeed(); }},
      {"OpenTimeTravel", [](GameController& gc) { gc.panels.OpenTimeTravel(); }},
      {"OpenGetMoreGems", [](GameController& gc) { gc.panels.OpenGetMoreGems(); }},
      {"OpenTimeTravelling", [](GameController& gc) { gc.panels.OpenTimeTravelling(); }},
      {"OpenTimeTravelEarned", [](GameController& gc) { gc.OpenTimeTravelEarned(); }},
      {"BonusMoneyButton1", [](GameController& gc) { gc.panels.BonusMoneyButton1(); }},
      {"BonusGemButton1", [](GameController& gc) { gc.panels.BonusGemButton1(); }},
      {"MaxSpeedButton1", [](GameController& gc) { gc.panels.MaxSpeedButton1(); }},
      {"TimeTravelButton1", [](GameController& gc) { gc.panels.TimeTravelButton1(); }},
      {"TimeTravelButton2", [](GameController& gc) { gc.panels.TimeTravelButton2(); }},
      {"GetMoreGemsButton", [](GameController& gc) { gc.panels.GetMoreGemsButton(); }},
      {"BonusMoneyButton2", [](GameController& gc) { gc.panels.BonusMoneyButton2(); }},
      {"BonusGemButton2", [](GameController& gc) { gc.panels.BonusGemButton2(); }},
      {"MaxSpeedButton2", [](GameController& gc) { gc.panels.MaxSpeedButton2(); }},
      {"TimeTravelButton3", [](GameController& gc) { gc.panels.TimeTravelButton3(); }},
      {"TimeTravelButton4", [](GameController& gc) { gc.panels.TimeTravelButton4(); }},
      {"GetBonusMoneyReward", [](GameController& gc) { gc.panels.GetBonusMoneyReward(); }},
      {"GetBonusGemReward", [](GameController& gc) { gc.panels.GetBonusGemReward(); }},
      {"GetMaxSpeedReward", [](GameController& gc) { gc.panels.GetMaxSpeedReward(); }},
      {"GetTimeTravelReward", [](GameController& gc) { gc.panels.GetTimeTravelReward(); }},
      {"GetMoreGemsReward", [](GameController& gc) { gc.panels.GetMoreGemsReward(); }},
      {"GetReward", [](GameController& gc) { gc.GetReward(); }},
      {"GetRewardInterstitial", [](GameController& gc) { gc.GetRewardInterstitial(); }},
      {"CloseBonusMoneyPanel", [](GameController& gc) { gc.panels.CloseBonusMoneyPanel(); }},
      {"CloseBonusGemPanel", [](GameController& gc) { gc.panels.CloseBonusGemPanel(); }},
      {"CloseMaxSpeedPanel", [](GameController& gc) { gc.panels.CloseMaxSpeedPanel(); }},
      {"CloseTimeTravelPanel", [](GameController& gc) { gc.panels.CloseTimeTravelPanel(); }},
      {"CloseOpenTimeTravelEarned", [](GameController& gc) { gc.panels.CloseOpenTimeTravelEarned(); }},
      {"CloseGetMoreGems", [](GameController& gc) { gc.panels.CloseGetMoreGems(); }},
  };
  return table;
}

void addCalls(rc::Automation& a, GameController& gc) {
  for (const auto& [name, op] : operations()) {
    // op is copied into the lambda by its own initializer, since the loop's binding ends with each
    // pass; gc is held by reference.
    a.addCall(name, [&gc, op = op](const Args& args) -> std::string {
      if (!args.empty()) return "takes no arguments";
      op(gc);
      return {};
    });
  }
  a.addCall("OpenWelcome", [&gc](const Args& args) -> std::string {
    // The count is checked before argInt reads index 0. With the one argument 3600, the call ends
    // in gc.OpenWelcome(3600).
    if (args.size() != 1) return "needs one argument, the seconds away";
    gc.OpenWelcome(rc::argInt(args, 0));
    return {};
  });
  a.addCall("OpenBonusGem", [&gc](const Args& args) -> std::string {
    if (args.size() != 1) return "needs one argument, true for a bonus pickup";
    gc.panels.OpenBonusGem(rc::argBool(args, 0));
    return {};
  });
  a.addCall("AfkController.Save", [&gc](const Args& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    // Looked up on each call, not at registration, so a controller added later is still found and
    // a missing one gives a message instead of a null dereference.
    AfkController* afk = gc.get<AfkController>();
    if (!afk) return "there is no AfkController";
    afk->Save();
    return {};
  });
}

// Each cast selects one card's part of the controller, and so which dump() runs. The two
// backgrounds have no card type here and go through cardJson. The ordered JSON keeps the keys in
// the order they are written.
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
  j["Background"] = cardJson(gc.Background);
  j["Background2"] = cardJson(gc.Background2);
  return j;
}

Json afkJson(const GameController& gc) {
  const AfkController* afk = gc.get<AfkController>();
  // A default Json is null, so without a controller the section reads null rather than an object
  // with made-up values.
  if (!afk) return Json();
  return {{"initSave", afk->initSave}, {"date", afk->at.date}};
}

}  // namespace

// The sections are given as functions, not as finished JSON, so the panels and the controller are
// read when a dump runs them.
void setupRewardsAutomation(rc::Scene& scene, GameController& gc) {
  rc::Automation& a = scene.automation;
  addCalls(a, gc);
  a.addSection("panels", [&gc] { return panelsJson(gc); });
  a.addSection("afk", [&gc] { return afkJson(gc); });
}
