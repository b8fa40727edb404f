/*
 * Lets scripts drive and inspect the main scene: it registers calls on the game controller,
 * setters for the stored record ("sv") and the controller's state ("gc"), and the sections of the
 * state dump. A set request goes through setField, which splits the path, finds the field in a
 * table and runs its writer. The tables are generated from saveFields() and stateFields(), so a
 * new entry of a type handled here becomes settable without further code. Malformed values throw
 * std::invalid_argument, while unknown names come back as a message. The lambdas hold the
 * controller by reference, so it must outlive their use.
 */
#include "scenes/MainAutomation.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <functional>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "game/GameController.h"
#include "game/shop/Item.h"
#include "game/shop/UpgradeItem.h"
#include "game/views/ViewRefs.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace {

using Json = nlohmann::ordered_json;
using Args = rc::Automation::Args;

// ---- Paths and values ----

// Splits "items[3]" into "items" and 3; a plain name gives index -1.
std::pair<std::string, int> splitIndex(const std::string& path) {
  const auto open = path.find('[');
  if (open == std::string::npos) return {path, -1};
  // A bracket was found, so the path is not empty and back() is valid.
  if (path.back() != ']') throw std::invalid_argument("\"" + path + "\" needs a closing ]");
  // For "items[3]" the bracket is at 5 and the length is 8, so one character is taken from
  // position 6: "3".
  return {path.substr(0, open), rc::parseIntStrict(path.substr(open + 1, path.size() - open - 2))};
}

// Both limits are allowed values. A 9 against 0 and 5 throws "9 is outside 0..5".
int intInRange(const std::string& value, int min, int max) {
  const int v = rc::parseIntStrict(value);
  if (v < min || v > max) throw std::invalid_argument(fmt::format("{} is outside {}..{}", v, min, max));
  return v;
}

// Checks the [n] of a path against an array's length.
size_t checkedIndex(int index, size_t count, const std::string& name) {
  // The negative test also catches a plain name given for an array, whose index is -1, so the
  // script is told which elements exist.
  if (index < 0 || index >= static_cast<int>(count))
    throw std::invalid_argument(fmt::format("{} has elements 0..{}", name, count - 1));
  return static_cast<size_t>(index);
}

// A field that scripts set (`set sv.NAME` or `set gc.NAME`) and the dump shows.
template <class Owner>
struct ScriptField {
  // Not a copy: it points at the text in the field table, which has to outlive this entry.
  const char* name;
  // Takes an index: "name[n]".
  bool indexed;
  // Left null for the stored record's fields, so it may be called for the controller's fields but
  // not for those.
  std::function<Json(const Owner&)> read;
  // Sets the field from a script's text; index is the n of "name[n]", -1 for a plain name.
  std::function<void(Owner&, int index, const std::string& value)> write;
};

// Lists either the arrays or the plain fields, sorted so that the message does not depend on the
// table's order.
template <class Owner>
std::string knownNames(const std::vector<ScriptField<Owner>>& fields, bool indexed) {
  std::vector<std::string> names;
  for (const auto& f : fields)
    if (f.indexed == indexed) names.push_back(f.name);
  std::sort(names.begin(), names.end());
  return fmt::format("{}", fmt::join(names, ", "));
}

// Returns an empty string on success and a message when no field fits. Exceptions from the path or
// the writer pass through to the caller.
template <class Owner>
std::string setField(const std::vector<ScriptField<Owner>>& fields, Owner& owner, const std::string& prefix,
                     const std::string& path, const std::string& value) {
  const auto [name, index] = splitIndex(path);
  // The bracket is looked for as well, because "items[-1]" yields the same index as a plain name.
  const bool indexed = index >= 0 || path.find('[') != std::string::npos;
  // An array also matches without an index, so its writer can answer with the valid range. A plain
  // field with an index does not match and ends in a message below.
  for (const auto& f : fields)
    if (name == f.name && (f.indexed || !indexed)) {
      f.write(owner, index, value);
      return {};
    }
  // The array message drops the index from the name; the other quotes the path as it was typed.
  if (indexed && prefix == "sv")
    return fmt::format("no array \"{}.{}\"; arrays: {}", prefix, name, knownNames(fields, true));
  return fmt::format("no field \"{}.{}\"; fields: {}", prefix, path, knownNames(fields, false));
}

// ---- The stored record's fields, from its own table ----

std::vector<ScriptField<Save>> makeSaveFields() {
  std::vector<ScriptField<Save>> fields;
  for (const SaveField& stored : saveFields()) {
    // The visitor is compiled once for each type of member pointer, and "if constexpr" keeps the
    // one branch that fits the type. What is neither bool nor int is treated as an array of
    // integers, so such a member needs size() and an index operator.
    std::visit(
        [&](auto member) {
          using Value = std::decay_t<decltype(std::declval<Save>().*member)>;
          const std::string name = stored.name;
          // The dump shows the record as its stored text, so only the writer is needed here.
          ScriptField<Save> f{stored.name, !std::is_same_v<Value, bool> && !std::is_same_v<Value, int>, nullptr,
                              nullptr};
          if constexpr (std::is_same_v<Value, bool>)
            f.write = [member](Save& sv, int, const std::string& v) { sv.*member = rc::parseBoolStrict(v); };
          else if constexpr (std::is_same_v<Value, int>)
            f.write = [member](Save& sv, int, const std::string& v) {
              // With the full range of int as limits, whatever parses as an int is accepted.
              sv.*member = intInRange(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            };
          else
            f.write = [member, name](Save& sv, int index, const std::string& v) {
              auto& values = sv.*member;
              // The value is parsed before the index is checked, and the element is written last,
              // so a failure in either leaves the array as it was.
              const int n = intInRange(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
              values[checkedIndex(index, values.size(), name)] = n;
            };
          fields.push_back(std::move(f));
        },
        stored.member);
  }
  return fields;
}

const std::vector<ScriptField<Save>>& saveScriptFields() {
  // Built on the first use and kept, since the table does not change while the program runs.
  static const std::vector<ScriptField<Save>> fields = makeSaveFields();
  return fields;
}

// ---- The controller's scriptable fields, from the state's own table ----

using ControllerField = ScriptField<GameState>;

// Makes the reader and the writer that suit the member's type. Integers carry the limits from the
// state table, while floats and bools need only parse strictly.
ControllerField controllerField(const StateField& field) {
  const char* name = field.name;
  return std::visit(
      [&](auto member) -> ControllerField {
        using Value = std::decay_t<decltype(std::declval<GameState>().*member)>;
        if constexpr (std::is_same_v<Value, int>) {
          // Copied out so that the writer does not depend on the table entry it was made from.
          const int min = field.min;
          const int max = field.max;
          return {name, false, [member](const GameState& gs) { return Json(gs.*member); },
                  [member, min, max](GameState& gs, int, const std::string& v) { gs.*member = intInRange(v, min, max); }};
        } else if constexpr (std::is_same_v<Value, float>) {
          return {name, false, [member](const GameState& gs) { return Json(gs.*member); },
                  [member](GameState& gs, int, const std::string& v) { gs.*member = rc::parseFloatStrict(v); }};
        } else if constexpr (std::is_same_v<Value, bool>) {
          return {name, false, [member](const GameState& gs) { return Json(gs.*member); },
                  [member](GameState& gs, int, const std::string& v) { gs.*member = rc::parseBoolStrict(v); }};
        } else if constexpr (std::is_same_v<Value, rewardType>) {
          // Dumped as a number, the same form in which the writer takes it.
          return {name, false, [member](const GameState& gs) { return Json(static_cast<int>(gs.*member)); },
                  [member](GameState& gs, int, const std::string& v) {
                    const int n = rc::parseIntStrict(v);
                    // Checked before the cast, since the cast itself would accept a number that no
                    // reward type has.
                    if (n < 0 || n > 7) throw std::invalid_argument(fmt::format("{} is not a reward type (0..7)", n));
                    gs.*member = static_cast<rewardType>(n);
                  }};
        } else {
          // The notification dots: set one at a time as "name[n]".
          return {name, true,
                  [member](const GameState& gs) {
                    // Written in order, so position n of the dumped list is the flag a script sets
                    // as "name[n]". The writer's limit of 4 must match the length of this member.
                    Json list = Json::array();
                    for (bool flag : gs.*member) list.push_back(flag);
                    return list;
                  },
                  [member, name](GameState& gs, int index, const std::string& v) {
                    (gs.*member)[checkedIndex(index, 4, name)] = rc::parseBoolStrict(v);
                  }};
        }
      },
      field.member);
}

const std::vector<ControllerField>& controllerFields() {
  static const std::vector<ControllerField> fields = [] {
    std::vector<ControllerField> made;
    for (const StateField& field : stateFields()) made.push_back(controllerField(field));
    return made;
  }();
  return fields;
}

// ---- Calls ----

// Reads the one index argument of a call and checks its range.
int indexArg(const Args& args, int count, const char* what) {
  // Throws on a wrong count or range before the game is touched. With a count of 5, argument 5
  // gives "car 5 does not exist (0..4)".
  if (args.size() != 1) throw std::invalid_argument(fmt::format("needs one argument, the {} number", what));
  const int n = rc::argInt(args, 0);
  if (n < 0 || n >= count) throw std::invalid_argument(fmt::format("{} {} does not exist (0..{})", what, n, count - 1));
  return n;
}

// Wraps a plain function as a call. Given arguments, it returns a message and does not run the
// function.
rc::Automation::Call noArgs(std::function<void()> fn) {
  return [fn = std::move(fn)](const Args& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    fn();
    return {};
  };
}

// The names are what scripts type, so respelling one breaks the scripts that use it. The limits
// come from the game's own constants and follow them when cars, upgrades or tabs are added.
void addCalls(rc::Automation& a, GameController& gc) {
  a.addCall("Buy", [&gc](const Args& args) { gc.shop.Buy(indexArg(args, carCount, "car")); return std::string(); });
  a.addCall("BuyUpgrade", [&gc](const Args& args) { gc.shop.BuyUpgrade(indexArg(args, rules::upgradeCount, "upgrade")); return std::string(); });
  a.addCall("Tab", [&gc](const Args& args) { gc.shop.Tab(indexArg(args, shopTabCount, "tab")); return std::string(); });
  a.addCall("GetCarMoney", [&gc](const Args& args) { gc.GetCarMoney(indexArg(args, carCount, "car")); return std::string(); });
  a.addCall("ChangeMultipliyer", noArgs([&gc] { gc.shop.ChangeMultipliyer(); }));
  a.addCall("GenerateMoey", noArgs([&gc] { gc.GenerateMoey(); }));
  a.addCall("RewardUpgrade", noArgs([&gc] { gc.shop.RewardUpgrade(); }));
  a.addCall("SavePrefs", noArgs([&gc] { gc.SavePrefs(); }));
  a.addCall("IdentSave", noArgs([&gc] { gc.IdentSave(); }));
  a.addCall("Settings", noArgs([&gc] { gc.Settings(); }));
  a.addCall("UpdateItems", noArgs([&gc] { gc.shop.UpdateItems(); }));
  a.addCall("UpdateUpgrades", noArgs([&gc] { gc.shop.UpdateUpgrades(); }));
}

// ---- Dump sections ----

// The stored record as it is stored: the same text, read back as JSON.
Json saveJson(const Save& sv) { return Json::parse(saveToText(sv)); }

// The JSON type keeps insertion order, so the dump lists the fields in the order of the state
// table.
Json controllerJson(const GameController& gc) {
  Json j = Json::object();
  for (const ControllerField& f : controllerFields()) j[f.name] = f.read(gc);
  return j;
}

Json interfaceJson(const GameController& gc) {
  Json j = Json::object();
  for (const ViewRef& ref : viewRefs(gc)) {
    // Views not marked for the dump are left out altogether.
    if (!ref.dumped) continue;
    Json entry = describeObject(ref.object);
    // Set after describeObject, so text taken from another source replaces what the description
    // may have put under the same key.
    if (ref.textFrom) entry["text"] = ref.textFrom->text;
    // The speed trails: how long their points stay is what the speed drives.
    if (ref.object)
      if (const auto* trail = ref.object->get<rc::Trail>()) entry["time"] = trail->time;
    j[ref.name] = entry;
  }
  return j;
}

// Describes one shop row by its purchase flag and its visible parts.
Json rowJson(const Item& row) {
  Json j = Json::object();
  j["canBuy"] = row.canBuy;
  j["CarImage"] = describeObject(row.CarImage);
  j["Lock"] = describeObject(row.Lock);
  j["CarName"] = describeObject(row.CarName);
  j["ButtonImage"] = describeObject(row.ButtonImage);
  j["ButtonMoneyText"] = describeObject(row.ButtonMoneyText);
  j["ButtonCostText"] = describeObject(row.ButtonCostText);
  j["CostImage"] = describeObject(row.CostImage);
  j["SpeedImage"] = describeObject(row.SpeedImage);
  j["DPSText"] = describeObject(row.DPSText);
  j["ProgressText"] = describeObject(row.ProgressText);
  j["ProgressImage"] = describeObject(row.ProgressImage);
  // The three lock texts are optional, and their keys are missing from the dump when a row has
  // none.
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

// The sections are functions run when a dump is requested, so they show the state of that moment.
void addSections(rc::Automation& a, GameController& gc) {
  a.addSection("sv", [&gc] { return saveJson(gc.sv); });
  a.addSection("gc", [&gc] { return controllerJson(gc); });
  a.addSection("ui", [&gc] { return interfaceJson(gc); });
  a.addSection("rows", [&gc] {
    Json rows = Json::array();
    // An empty slot becomes a JSON null, which keeps the positions equal to the indices in Items.
    for (const Item* row : gc.Items) rows.push_back(row ? rowJson(*row) : Json());
    return rows;
  });
  a.addSection("upgrades", [&gc] {
    Json rows = Json::array();
    // Empty slots are kept as null here too, so positions still match ItemsU.
    for (const UpgradeItem* row : gc.ItemsU) rows.push_back(row ? upgradeJson(*row) : Json());
    return rows;
  });
}

}  // namespace

// Registers everything on the scene's automation; the setter names are also the prefixes that
// appear in setField's messages.
void setupMainAutomation(rc::Scene& scene, GameController& gc) {
  rc::Automation& a = scene.automation;
  addCalls(a, gc);
  a.addSetter("sv", [&gc](const std::string& path, const std::string& value) {
    return setField(saveScriptFields(), gc.sv, "sv", path, value);
  });
  a.addSetter("gc", [&gc](const std::string& path, const std::string& value) {
    // The cast is needed for the template: the table holds fields of GameState, and passing the
    // controller itself would deduce a second, conflicting owner type.
    return setField(controllerFields(), static_cast<GameState&>(gc), "gc", path, value);
  });
  addSections(a, gc);
}
