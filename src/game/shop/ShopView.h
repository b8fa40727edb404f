#pragma once
// The shop's widgets: its rows, tabs, dots, lists and the lock overlay, filled by the shop's builder.
#include <array>
#include <string>

#include "city/CarTable.h"
#include "game/rules/Upgrades.h"
#include "game/shop/ShopTabs.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

class Item;
class UpgradeItem;

struct ShopView {
  // The car rows, by car number.
  std::array<Item*, carCount> Items{};
  // The upgrade rows, by upgrade number.
  std::array<UpgradeItem*, rules::upgradeCount> ItemsU{};
  // The tab buttons' labels.
  std::array<rc::Label*, shopTabCount> TabText{};
  // One scrolling list per tab.
  std::array<rc::Object*, shopTabCount> ScrollPanels{};
  // The scrolled content of each list, put back to its top at start-up.
  std::array<rc::RectTransform*, shopTabCount> ScrollContents{};
  // The highlight behind the selected tab button.
  rc::RectTransform* SelectedTab = nullptr;
  // The dot on each tab button.
  std::array<rc::Object*, shopTabCount> Notifications{};
  // The overlay over the list of a locked city level, and its text.
  rc::Object* Locked2 = nullptr;
  rc::Label* LockedText = nullptr;
  // The car rows' button sprites by state.
  std::string ItemMaxSprite, ItemLockedSprite, ItemAvialableSprite, ItemNotAvialableSprite;
  // The upgrade rows' button sprites by state.
  std::string UpgradeAvialableSprite, UpgradeNotAvialableSprite, UpgradeVideoSprite;
};
