#include "scenes/MainAutomation.h"

#include <fmt/format.h>
#include <map>
#include <stdexcept>

#include "game/GameController.h"
#include "game/Item.h"
#include "game/UpgradeItem.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace {

using Json = nlohmann::ordered_json;
using Args = rc::Automation::Args;

Json colorJson(glm::vec4 c) { return Json::array({c.r, c.g, c.b, c.a}); }
Json vec2Json(glm::vec2 v) { return Json::array({v.x, v.y}); }

// ---- Paths and values ----

// A settable field: where it lives and what it holds.
struct Field {
  enum class Kind { Int, Float, Bool };
  Kind kind;
  void* at;
  int min = std::numeric_limits<int>::min();
  int max = std::numeric_limits<int>::max();
};

void assign(const Field& field, const std::string& value) {
  switch (field.kind) {
    case Field::Kind::Bool: *static_cast<bool*>(field.at) = rc::parseBoolStrict(value); return;
    case Field::Kind::Float: *static_cast<float*>(field.at) = rc::parseFloatStrict(value); return;
    case Field::Kind::Int: {
      const int v = rc::parseIntStrict(value);
      if (v < field.min || v > field.max)
        throw std::invalid_argument(fmt::format("{} is outside {}..{}", v, field.min, field.max));
      *static_cast<int*>(field.at) = v;
      return;
    }
  }
}

// Splits "items[3]" into "items" and 3; a plain name gives index -1.
std::pair<std::string, int> splitIndex(const std::string& path) {
  const auto open = path.find('[');
  if (open == std::string::npos) return {path, -1};
  if (path.back() != ']') throw std::invalid_argument("\"" + path + "\" needs a closing ]");
  return {path.substr(0, open), rc::parseIntStrict(path.substr(open + 1, path.size() - open - 2))};
}

std::string knownNames(const std::map<std::string, Field>& fields) {
  std::string names;
  for (const auto& [name, field] : fields) names += (names.empty() ? "" : ", ") + name;
  return names;
}

std::string setFrom(const std::map<std::string, Field>& fields, const std::string& prefix, const std::string& path,
                    const std::string& value) {
  auto it = fields.find(path);
  if (it == fields.end()) return fmt::format("no field \"{}.{}\"; fields: {}", prefix, path, knownNames(fields));
  assign(it->second, value);
  return {};
}

template <size_t N>
Field element(std::array<int, N>& values, int index, const std::string& name) {
  if (index < 0 || index >= static_cast<int>(N))
    throw std::invalid_argument(fmt::format("{} has elements 0..{}", name, N - 1));
  return {Field::Kind::Int, &values[index]};
}

std::string setSave(GameController& gc, const std::string& path, const std::string& value) {
  Save& sv = gc.sv;
  const auto [name, index] = splitIndex(path);
  if (index >= 0 || path.find('[') != std::string::npos) {
    if (name == "items") assign(element(sv.items, index, name), value);
    else if (name == "itemsU") assign(element(sv.itemsU, index, name), value);
    else if (name == "upgrades") assign(element(sv.upgrades, index, name), value);
    else return fmt::format("no array \"sv.{}\"; arrays: items, itemsU, upgrades", name);
    return {};
  }
  const std::map<std::string, Field> fields = {
      {"firstTime", {Field::Kind::Bool, &sv.firstTime}},
      {"tutorial", {Field::Kind::Bool, &sv.tutorial}},
      {"tutorialBought", {Field::Kind::Bool, &sv.tutorialBought}},
      {"money", {Field::Kind::Int, &sv.money}},
      {"gems", {Field::Kind::Int, &sv.gems}},
      {"DPS", {Field::Kind::Int, &sv.DPS}},
      {"multiplier", {Field::Kind::Int, &sv.multiplier}},
      {"lastOpenedLevel", {Field::Kind::Int, &sv.lastOpenedLevel}},
  };
  return setFrom(fields, "sv", path, value);
}

std::string setController(GameController& gc, const std::string& path, const std::string& value) {
  const auto [name, index] = splitIndex(path);
  if (name == "notifInt") {
    if (index < 0 || index > 3) throw std::invalid_argument("notifInt has elements 0..3");
    gc.notifInt[index] = rc::parseBoolStrict(value);
    return {};
  }
  if (path == "rt") {
    const int v = rc::parseIntStrict(value);
    if (v < 0 || v > 7) throw std::invalid_argument(fmt::format("{} is not a reward type (0..7)", v));
    gc.rt = static_cast<rewardType>(v);
    return {};
  }
  const std::map<std::string, Field> fields = {
      {"tabNum", {Field::Kind::Int, &gc.tabNum, 0, 3}},
      {"deltaScreen", {Field::Kind::Float, &gc.deltaScreen}},
      {"speed", {Field::Kind::Float, &gc.speed}},
      {"plus", {Field::Kind::Int, &gc.plus}},
      {"isFistHuman", {Field::Kind::Bool, &gc.isFistHuman}},
      {"upgradeToReward", {Field::Kind::Int, &gc.upgradeToReward, 0, 4}},
      {"multiplier", {Field::Kind::Float, &gc.multiplier}},
      {"delta", {Field::Kind::Float, &gc.delta}},
      {"video", {Field::Kind::Bool, &gc.video}},
      {"welcomeMoney", {Field::Kind::Int, &gc.welcomeMoney}},
      {"bonusMoney", {Field::Kind::Int, &gc.bonusMoney}},
      {"bonusGem", {Field::Kind::Int, &gc.bonusGem}},
      {"uiOpened", {Field::Kind::Int, &gc.uiOpened}},
      {"isGetMoreGem", {Field::Kind::Bool, &gc.isGetMoreGem}},
      {"timeTravelSec", {Field::Kind::Int, &gc.timeTravelSec}},
      {"boostSpeedAnimBool", {Field::Kind::Bool, &gc.boostSpeedAnimBool}},
      {"boostSpeedAnimFloat", {Field::Kind::Float, &gc.boostSpeedAnimFloat}},
      {"boostSpeedAnimFloat1", {Field::Kind::Float, &gc.boostSpeedAnimFloat1}},
      {"speedAnimBool", {Field::Kind::Bool, &gc.speedAnimBool}},
  };
  return setFrom(fields, "gc", path, value);
}

// ---- Calls ----

// Reads the one index argument of a call and checks its range.
int indexArg(const Args& args, int count, const char* what) {
  if (args.size() != 1) throw std::invalid_argument(fmt::format("needs one argument, the {} number", what));
  const int n = rc::argInt(args, 0);
  if (n < 0 || n >= count) throw std::invalid_argument(fmt::format("{} {} does not exist (0..{})", what, n, count - 1));
  return n;
}

rc::Automation::Call noArgs(std::function<void()> fn) {
  return [fn = std::move(fn)](const Args& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    fn();
    return {};
  };
}

void addCalls(rc::Automation& a, GameController& gc) {
  a.addCall("Buy", [&gc](const Args& args) { gc.Buy(indexArg(args, 22, "car")); return std::string(); });
  a.addCall("BuyUpgrade", [&gc](const Args& args) { gc.BuyUpgrade(indexArg(args, 5, "upgrade")); return std::string(); });
  a.addCall("Tab", [&gc](const Args& args) { gc.Tab(indexArg(args, 4, "tab")); return std::string(); });
  a.addCall("GetCarMoney", [&gc](const Args& args) { gc.GetCarMoney(indexArg(args, 22, "car")); return std::string(); });
  a.addCall("ChangeMultipliyer", noArgs([&gc] { gc.ChangeMultipliyer(); }));
  a.addCall("GenerateMoey", noArgs([&gc] { gc.GenerateMoey(); }));
  a.addCall("RewardUpgrade", noArgs([&gc] { gc.RewardUpgrade(); }));
  a.addCall("SavePrefs", noArgs([&gc] { gc.SavePrefs(); }));
  a.addCall("IdentSave", noArgs([&gc] { gc.IdentSave(); }));
  a.addCall("Settings", noArgs([&gc] { gc.Settings(); }));
  a.addCall("UpdateItems", noArgs([&gc] { gc.UpdateItems(); }));
  a.addCall("UpdateUpgrades", noArgs([&gc] { gc.UpdateUpgrades(); }));
}

// ---- Dump sections ----

Json saveJson(const Save& sv) { return Json::parse(saveToText(sv)); }

Json controllerJson(const GameController& gc) {
  Json j = Json::object();
  j["tabNum"] = gc.tabNum;
  j["speed"] = gc.speed;
  j["uiOpened"] = gc.uiOpened;
  j["video"] = gc.video;
  j["rt"] = static_cast<int>(gc.rt);
  j["notifInt"] = Json::array({gc.notifInt[0], gc.notifInt[1], gc.notifInt[2], gc.notifInt[3]});
  j["deltaScreen"] = gc.deltaScreen;
  j["plus"] = gc.plus;
  j["isFistHuman"] = gc.isFistHuman;
  j["upgradeToReward"] = gc.upgradeToReward;
  j["multiplier"] = gc.multiplier;
  j["delta"] = gc.delta;
  j["welcomeMoney"] = gc.welcomeMoney;
  j["bonusMoney"] = gc.bonusMoney;
  j["bonusGem"] = gc.bonusGem;
  j["isGetMoreGem"] = gc.isGetMoreGem;
  j["timeTravelSec"] = gc.timeTravelSec;
  j["boostSpeedAnimBool"] = gc.boostSpeedAnimBool;
  j["boostSpeedAnimFloat"] = gc.boostSpeedAnimFloat;
  j["boostSpeedAnimFloat1"] = gc.boostSpeedAnimFloat1;
  j["speedAnimBool"] = gc.speedAnimBool;
  return j;
}

Json interfaceJson(const GameController& gc) {
  Json j = Json::object();
  j["MoneyText"] = describeObject(gc.MoneyText);
  j["DPSText"] = describeObject(gc.DPSText);
  j["GemText"] = describeObject(gc.GemText);
  j["ShkalaText"] = describeObject(gc.ShkalaText);
  // The boost-limit label: the third child of the meter label's parent.
  const rc::Object* meter = gc.ShkalaText ? gc.ShkalaText->object().parent() : nullptr;
  j["ShkalaLimitText"] = describeObject(meter && meter->childCount() > 2 ? &meter->child(2) : nullptr);
  for (int i = 0; i < 4; ++i) j[fmt::format("TabText[{}]", i)] = describeObject(gc.TabText[i]);
  j["ShkalaProgress"] = describeObject(gc.ShkalaProgress);
  j["MaxSpeedProgress"] = describeObject(gc.MaxSpeedProgress);
  j["MaxSpeedProgress1"] = describeObject(gc.MaxSpeedProgress1);
  j["MultplierImage"] = describeObject(gc.MultplierImage);
  for (int i = 0; i < 4; ++i) j[fmt::format("ScrollPanels[{}]", i)] = describeObject(gc.ScrollPanels[i]);
  j["SelectedTab"] = describeObject(gc.SelectedTab);
  for (int i = 0; i < 4; ++i) j[fmt::format("Notifications[{}]", i)] = describeObject(gc.Notifications[i]);
  Json locked = describeObject(gc.Locked2);
  if (gc.Locked2 && gc.Locked2->childCount() > 0)
    if (const auto* text = gc.Locked2->child(0).get<rc::Label>()) locked["text"] = text->text;
  j["Locked2"] = locked;
  j["Tuman2"] = describeObject(gc.Tuman2);
  j["Tuman3"] = describeObject(gc.Tuman3);
  j["CanvasTransform"] = describeObject(gc.CanvasTransform);
  j["Taps"] = describeObject(gc.Taps);
  j["Generation"] = describeObject(gc.Generation);
  j["WelcomePanel"] = describeObject(gc.WelcomePanel);
  j["MaxSpeedPanel"] = describeObject(gc.MaxSpeedPanel);
  j["TimeTravelPanel"] = describeObject(gc.TimeTravelPanel);
  j["TimeTravellingPanel"] = describeObject(gc.TimeTravellingPanel);
  j["TimeTravelEarnedPanel"] = describeObject(gc.TimeTravelEarnedPanel);
  j["GetMoreGemsPanel"] = describeObject(gc.GetMoreGemsPanel);
  j["BonusGemPanel"] = describeObject(gc.BonusGemPanel);
  j["BonusMoneyPanel"] = describeObject(gc.BonusMoneyPanel);
  j["Background"] = describeObject(gc.Background);
  j["Background2"] = describeObject(gc.Background2);
  j["MaxSpeedButton"] = describeObject(gc.MaxSpeedButton);
  j["TimeTravelButton"] = describeObject(gc.TimeTravelButton);
  // The speed trails: how long their points stay is what the speed drives.
  for (int i = 0; i < 22; ++i) {
    Json trail = describeObject(gc.CarSpeedTrails[i]);
    if (gc.CarSpeedTrails[i]) trail["time"] = gc.CarSpeedTrails[i]->time;
    j[fmt::format("CarSpeedTrails[{}]", i)] = trail;
  }
  return j;
}

Json rowJson(const Item& row) {
  Json j = Json::object();
  j["canBuy"] = row.canBuy;
  j["CarImage"] = describeObject(row.CarImage);
  const rc::Object* lock = row.CarImage && row.CarImage->object().childCount() > 0 ? &row.CarImage->object().child(0) : nullptr;
  j["Lock"] = describeObject(lock);
  j["CarName"] = describeObject(row.CarName);
  j["ButtonImage"] = describeObject(row.ButtonImage);
  j["ButtonMoneyText"] = describeObject(row.ButtonMoneyText);
  j["ButtonCostText"] = describeObject(row.ButtonCostText);
  j["CostImage"] = describeObject(row.CostImage);
  j["SpeedImage"] = describeObject(row.SpeedImage);
  j["DPSText"] = describeObject(row.DPSText);
  j["ProgressText"] = describeObject(row.ProgressText);
  j["ProgressImage"] = describeObject(row.ProgressImage);
  if (row.LockedText1) j["LockedText1"] = describeObject(row.LockedText1);
  if (row.LockedText2) j["LockedText2"] = describeObject(row.LockedText2);
  if (row.LockedText3) j["LockedText3"] = describeObject(row.LockedText3);
  return j;
}

Json upgradeJson(const UpgradeItem& row) {
  Json j = Json::object();
  j["canBuy"] = row.canBuy;
  j["ButtonImage"] = describeObject(row.ButtonImage);
  j["ButtonCostText"] = describeObject(row.ButtonCostText);
  j["StatsText"] = describeObject(row.StatsText);
  return j;
}

void addSections(rc::Automation& a, GameController& gc) {
  a.addSection("sv", [&gc] { return saveJson(gc.sv); });
  a.addSection("gc", [&gc] { return controllerJson(gc); });
  a.addSection("ui", [&gc] { return interfaceJson(gc); });
  a.addSection("rows", [&gc] {
    Json rows = Json::array();
    for (const Item* row : gc.Items) rows.push_back(row ? rowJson(*row) : Json());
    return rows;
  });
  a.addSection("upgrades", [&gc] {
    Json rows = Json::array();
    for (const UpgradeItem* row : gc.ItemsU) rows.push_back(row ? upgradeJson(*row) : Json());
    return rows;
  });
}

}  // namespace

Json describeObject(const rc::Object* object) {
  if (!object) return Json();
  Json j = Json::object();
  j["active"] = object->activeInHierarchy();
  if (const auto* label = object->get<rc::Label>()) {
    j["text"] = label->text;
    j["color"] = colorJson(label->color);
  }
  if (const auto* image = object->get<rc::Image>()) {
    j["color"] = colorJson(image->color);
    j["sprite"] = image->sprite;
    j["fill"] = image->fill;
  }
  if (const auto* mesh = object->get<rc::MeshRenderer>()) j["color"] = colorJson(mesh->color);
  if (const auto* button = object->get<rc::Button>()) j["interactable"] = button->interactable;
  if (const auto* rect = object->get<rc::RectTransform>()) {
    j["anchored"] = vec2Json(rect->anchoredPosition);
    j["size"] = vec2Json(rect->size());
  }
  return j;
}

Json describeObject(const rc::Component* component) {
  return component ? describeObject(&component->object()) : Json();
}

void setupMainAutomation(rc::Scene& scene, GameController& gc) {
  rc::Automation& a = scene.automation;
  addCalls(a, gc);
  a.addSetter("sv", [&gc](const std::string& path, const std::string& value) { return setSave(gc, path, value); });
  a.addSetter("gc", [&gc](const std::string& path, const std::string& value) { return setController(gc, path, value); });
  addSections(a, gc);
}
