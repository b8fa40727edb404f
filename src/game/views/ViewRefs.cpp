/*
 * Flattens the views into one ordered list of names and object pointers. Single widgets go through
 * the add lambda and arrays through addAll; both reduce a component to the object that carries it,
 * so a reader of the list needs no widget types. An unset widget stays in the list with a null
 * object, which lets a reader tell which one is missing. The list holds plain pointers, so it has
 * to be built afresh after a scene change.
 */
#include "game/views/ViewRefs.h"

#include <fmt/format.h>

#include "city/Car.h"
#include "city/Human.h"
#include "city/LevelController.h"
#include "game/shop/Item.h"
#include "game/shop/UpgradeItem.h"
#include "game/views/MainViews.h"
#include "settings/SettingsPanel.h"

namespace {

const rc::Object* of(const rc::Object* object) { return object; }
// Checks for null before asking the component for its object. The class headers included above are
// needed for this call: MainViews.h only declares Car and the like, and a pointer to an undefined
// class does not convert to rc::Component.
const rc::Object* of(const rc::Component* component) { return component ? &component->object() : nullptr; }

// Each slot gets its index in its name, null slots included: the four tab labels become TabText[0]
// to TabText[3].
template <class T, size_t N>
void addAll(std::vector<ViewRef>& refs, const char* name, const std::array<T*, N>& items, bool dumped) {
  for (size_t i = 0; i < N; ++i) refs.push_back({fmt::format("{}[{}]", name, i), of(items[i]), dumped});
}

}  // namespace

std::vector<ViewRef> viewRefs(const MainViews& v) {
  std::vector<ViewRef> refs;
  const auto add = [&refs](const char* name, auto* widget, bool dumped = true) {
    refs.push_back({name, of(widget), dumped});
  };
  // Dumped, in the order of the "ui" section.
  add("MoneyText", v.MoneyText);
  add("DPSText", v.DPSText);
  add("GemText", v.GemText);
  add("ShkalaText", v.ShkalaText);
  add("ShkalaLimitText", v.ShkalaLimitText);
  addAll(refs, "TabText", v.TabText, true);
  add("ShkalaProgress", v.ShkalaProgress);
  add("MaxSpeedProgress", v.MaxSpeedProgress);
  add("MaxSpeedProgress1", v.MaxSpeedProgress1);
  add("MultplierImage", v.MultplierImage);
  addAll(refs, "ScrollPanels", v.ScrollPanels, true);
  add("SelectedTab", v.SelectedTab);
  addAll(refs, "Notifications", v.Notifications, true);
  // Written out because add has no way to pass a textFrom label; the overlay is listed with
  // LockedText's text.
  refs.push_back({"Locked2", v.Locked2, true, v.LockedText});
  add("Tuman2", v.Tuman2);
  add("Tuman3", v.Tuman3);
  add("CanvasTransform", v.CanvasTransform);
  add("Taps", v.Taps);
  add("Generation", v.Generation);
  add("WelcomePanel", v.WelcomePanel);
  add("MaxSpeedPanel", v.MaxSpeedPanel);
  add("TimeTravelPanel", v.TimeTravelPanel);
  add("TimeTravellingPanel", v.TimeTravellingPanel);
  add("TimeTravelEarnedPanel", v.TimeTravelEarnedPanel);
  add("GetMoreGemsPanel", v.GetMoreGemsPanel);
  add("BonusGemPanel", v.BonusGemPanel);
  add("BonusMoneyPanel", v.BonusMoneyPanel);
  add("Background", v.Background);
  add("Background2", v.Background2);
  add("MaxSpeedButton", v.MaxSpeedButton);
  add("TimeTravelButton", v.TimeTravelButton);
  addAll(refs, "CarSpeedTrails", v.CarSpeedTrails, true);
  // Held but not in the "ui" section: other sections show them, or nothing needs to.
  add("SettingsButton", v.SettingsButton, false);
  add("settingsPanel", v.settingsPanel, false);
  add("LockedText", v.LockedText, false);
  addAll(refs, "ScrollContents", v.ScrollContents, false);
  addAll(refs, "Items", v.Items, false);
  addAll(refs, "ItemsU", v.ItemsU, false);
  addAll(refs, "lc", v.lc, false);
  addAll(refs, "cars", v.cars, false);
  add("FirstHuman", v.FirstHuman.get(), false);
  add("TimeAway", v.TimeAway, false);
  add("TimeLimit", v.TimeLimit, false);
  add("Share", v.Share, false);
  add("WelcomeAmount", v.WelcomeAmount, false);
  add("BonusMoneyAmount", v.BonusMoneyAmount, false);
  add("BonusGemAmount", v.BonusGemAmount, false);
  add("TravelSeconds", v.TravelSeconds, false);
  add("TravelEarned", v.TravelEarned, false);
  return refs;
}
