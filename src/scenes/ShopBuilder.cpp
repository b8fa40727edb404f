// The shop across the lower part of the screen: four tabs over four scrolling lists.
#include <fmt/format.h>

#include "city/CarTable.h"
#include "city/CityArt.h"
#include "game/rules/Economy.h"
#include "game/GameController.h"
#include "game/shop/Item.h"
#include "game/shop/UpgradeItem.h"
#include "platform/ui/ScrollList.h"
#include "scenes/MainLayout.h"

namespace mainui {

namespace {

using Align = rc::Label::Align;

constexpr float listTop = 268.0f;
// Above the banner, so the last row scrolls into reach.
constexpr float listBottom = bannerHeight + 6.0f;
constexpr float rowPitch = 90.0f;
constexpr float rowHeight = 86.0f;
constexpr float listPadding = 4.0f;

// The list area of the shop, shared by the scroll panels and the lock overlay.
Place listPlace() {
  return Place{{0.5f, 0.0f}, {0.0f, listBottom}, {438.0f, listTop - listBottom}, {0.5f, 0.0f}};
}

// A scroll panel: the panel, its masked viewport, and the content anchored at the top.
rc::Object& buildList(rc::Scene& scene, rc::Object& shop, int tab, int rows) {
  rc::Object& panel = node(scene, fmt::format("ScrollPanels[{}]", tab), shop, listPlace());
  panel.add<rc::Image>().color = color::clear;
  panel.add<rc::ScrollList>();
  rc::Object& viewport = filler(scene, "Viewport", panel);
  viewport.add<rc::Mask>();
  rc::Object& content = scene.spawn("Content", &viewport.transform);
  auto& rect = content.add<rc::RectTransform>();
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {0.0f, rows * rowPitch + 2.0f * listPadding};
  return content;
}

// One row's card in a list, placed by its index from the top.
rc::Object& rowCard(rc::Scene& scene, rc::Object& content, const std::string& name, int index) {
  rc::Object& row = scene.spawn(name, &content.transform);
  auto& rect = row.add<rc::RectTransform>();
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.anchoredPosition = {0.0f, -listPadding - index * rowPitch};
  rect.sizeDelta = {-8.0f, rowHeight};
  auto& card = row.add<rc::Image>();
  card.sprite = "panel";
  card.color = color::white;
  card.cornerRadius = 12.0f;
  return row;
}

rc::Image& buyButton(rc::Scene& scene, rc::Object& row, std::function<void()> onClick) {
  rc::Button& btn = button(scene, "ButtonImage", row, {{1.0f, 0.5f}, {-8.0f, 0.0f}, {118.0f, 66.0f}, {1.0f, 0.5f}},
                           "ItemLockedSprite", color::white, std::move(onClick));
  return *btn.object().get<rc::Image>();
}

void buildCarRow(rc::Scene& scene, rc::Object& content, GameController& gc, int n, int index) {
  rc::Object& row = rowCard(scene, content, fmt::format("Items[{}]", n), index);
  Item& item = row.add<Item>();
  item.shop = &gc.shop;
  item.num = n;
  item.tab = cityLevelOf(n);

  item.CarImage = &image(scene, "CarImage", row, {{0.0f, 0.5f}, {50.0f, 0.0f}, {80.0f, 58.0f}},
                         carPictureName(n), color::white);
  item.Lock = &image(scene, "Lock", item.CarImage->object(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {28.0f, 28.0f}}, "lock",
                     color::navy).object();
  item.CarName = &label(scene, "CarName", row, {{0.0f, 1.0f}, {100.0f, -8.0f}, {190.0f, 22.0f}, {0.0f, 1.0f}},
                        carTable()[n].name, 18.0f, color::navy, Align::Left, true);

  rc::Image& frame = image(scene, "ProgressBar", row, {{0.0f, 0.5f}, {100.0f, -2.0f}, {100.0f, 12.0f}, {0.0f, 0.5f}},
                           "bar", color::barBack);
  frame.object().add<rc::Mask>();
  rc::Image& fill = image(scene, "ProgressImage", frame.object(), {{0.0f, 0.5f}, {-50.0f, 0.0f}, {100.0f, 12.0f}},
                          "bar", color::teal);
  item.ProgressImage = fill.object().get<rc::RectTransform>();
  item.SpeedImage = &image(scene, "SpeedImage", row, {{0.0f, 0.5f}, {214.0f, -2.0f}, {16.0f, 16.0f}}, "speed",
                           color::navy).object();
  item.ProgressText = &label(scene, "ProgressText", row, {{0.0f, 0.5f}, {224.0f, -2.0f}, {76.0f, 16.0f}, {0.0f, 0.5f}},
                             "", 13.0f, color::navy, Align::Left);
  item.CostImage = &image(scene, "CostImage", row, {{0.0f, 0.0f}, {108.0f, 18.0f}, {16.0f, 16.0f}}, "coin",
                          color::white).object();
  item.DPSText = &label(scene, "DPSText", row, {{0.0f, 0.0f}, {120.0f, 18.0f}, {160.0f, 16.0f}, {0.0f, 0.5f}}, "",
                        14.0f, color::navy, Align::Left, true);
  // Row 1 has one unlock condition, row 2 two, every later row three.
  rc::Label** lockedTexts[3] = {&item.LockedText1, &item.LockedText2, &item.LockedText3};
  // The conditions' green and red do not read on the row's white: each line lies on a dark strip of its own.
  for (int k = 1; k <= 3 && k <= n; ++k) {
    rc::Label& text = label(scene, fmt::format("LockedText{}", k), row,
                            {{0.0f, 1.0f}, {100.0f, -32.0f - (k - 1) * 16.0f}, {150.0f, 15.0f}, {0.0f, 1.0f}}, "",
                            13.0f, color::navy, Align::Center, true);
    auto& strip = text.object().add<rc::Image>();
    strip.color = color::rim;
    strip.cornerRadius = 7.0f;
    *lockedTexts[k - 1] = &text;
  }

  item.ButtonImage = &buyButton(scene, row, [&gc, n] { gc.shop.Buy(n); });
  rc::Object& buttonObject = item.ButtonImage->object();
  item.ButtonMoneyText = &label(scene, "ButtonMoneyText", buttonObject, {{0.5f, 0.5f}, {0.0f, 12.0f}, {110.0f, 22.0f}},
                                "BUY", 18.0f, color::white, Align::Center, true);
  item.ButtonCostText = &label(scene, "ButtonCostText", buttonObject, {{0.5f, 0.5f}, {0.0f, -13.0f}, {110.0f, 20.0f}},
                               "", 16.0f, color::white);
  gc.Items[n] = &item;
}

void buildUpgradeRow(rc::Scene& scene, rc::Object& content, GameController& gc, int u) {
  rc::Object& row = rowCard(scene, content, fmt::format("ItemsU[{}]", u), u);
  UpgradeItem& item = row.add<UpgradeItem>();
  item.shop = &gc.shop;
  item.num = u;
  rc::Image& badge = image(scene, "Icon", row, {{0.0f, 0.5f}, {42.0f, 0.0f}, {56.0f, 56.0f}}, "panel", color::tealLight);
  image(scene, "Glyph", badge.object(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {32.0f, 32.0f}}, rules::upgrades()[u].icon, color::navy);
  label(scene, "UpgradeName", row, {{0.0f, 1.0f}, {90.0f, -10.0f}, {200.0f, 22.0f}, {0.0f, 1.0f}}, rules::upgrades()[u].name,
        18.0f, color::navy, Align::Left, true);
  // The longest effect line, of the walking speed, ends clear of the buy button at every window size; it starts
  // just right of the badge and may shrink a little, never below the body text's size.
  item.StatsText = &label(scene, "StatsText", row, {{0.0f, 0.0f}, {80.0f, 22.0f}, {224.0f, 30.0f}, {0.0f, 0.5f}}, "",
                          12.0f, color::navy, Align::Left);
  item.StatsText->minFontSize = 11.7f;
  item.ButtonImage = &buyButton(scene, row, [&gc, u] { gc.shop.BuyUpgrade(u); });
  item.ButtonImage->sprite = "UpgradeNotAvialableSprite";
  item.ButtonCostText = &label(scene, "ButtonCostText", item.ButtonImage->object(),
                               {{0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 22.0f}}, "", 18.0f, color::white, Align::Center, true);
  gc.ItemsU[u] = &item;
}

void buildTabs(rc::Scene& scene, rc::Object& shop, GameController& gc) {
  // The highlight comes first so it is drawn behind the tab buttons.
  // A dark pill, on which the selected tab's teal reads.
  rc::Image& selected = image(scene, "SelectedTab", shop, {{0.5f, 0.0f}, {shopTabs[0].x, shopTabY}, {104.0f, 46.0f}}, "tab",
                              color::rim);
  gc.SelectedTab = selected.object().get<rc::RectTransform>();
  for (int i = 0; i < shopTabCount; ++i) {
    rc::Button& tab = button(scene, fmt::format("TabButton[{}]", i), shop,
                             {{0.5f, 0.0f}, {shopTabs[i].x, shopTabY}, {shopTabs[i].width, 42.0f}}, "", color::clear,
                             [&gc, i] { gc.shop.Tab(i); });
    rc::Object& tabObject = tab.object();
    gc.TabText[i] = &label(scene, fmt::format("TabText[{}]", i), tabObject, {{0.5f, 0.5f}, {0.0f, 0.0f}, {shopTabs[i].width, 30.0f}},
                           shopTabs[i].name, 17.0f, normalTabText, Align::Center, true);
    // The dot rides on the tab's top right corner, above the name's letters.
    rc::Image& dot = image(scene, fmt::format("Notifications[{}]", i), tabObject,
                           {{1.0f, 1.0f}, {-10.0f, -2.0f}, {14.0f, 14.0f}}, "dot", glm::vec4(0.96f, 0.33f, 0.25f, 1.0f));
    gc.Notifications[i] = &dot.object();
    dot.object().setActive(false);
  }
}

void buildLockOverlay(rc::Scene& scene, rc::Object& shop, GameController& gc) {
  // Opaque: the rows under it are still refreshed, but none of them shows through the message.
  const glm::vec4 cover(glm::vec3(color::shade), 1.0f);
  rc::Image& overlay = image(scene, "Locked2", shop, listPlace(), "panel", cover, true);
  gc.LockedText = &label(scene, "Text", overlay.object(), {{0.5f, 0.5f}, {0.0f, -24.0f}, {400.0f, 60.0f}}, "", 20.0f,
                         color::white, Align::Center, true);
  image(scene, "LockIcon", overlay.object(), {{0.5f, 0.5f}, {0.0f, 40.0f}, {44.0f, 44.0f}}, "lock", color::white);
  gc.Locked2 = &overlay.object();
  overlay.object().setActive(false);
}

}  // namespace

void buildShop(rc::Scene& scene, rc::Object& canvas, GameController& gc) {
  rc::Image& shop = image(scene, "Shop", canvas, {{0.5f, 0.0f}, {0.0f, 0.0f}, {450.0f, shopHeight}, {0.5f, 0.0f}},
                          "panel", color::cream, true);
  rc::Object& shopObject = shop.object();
  buildTabs(scene, shopObject, gc);
  // The first three tabs list the cars of a city level each.
  for (int tab = 0; tab < levelCount; ++tab) {
    rc::Object& content = buildList(scene, shopObject, tab, carsInLevel(tab));
    gc.ScrollPanels[tab] = content.parent()->parent();
    gc.ScrollContents[tab] = content.get<rc::RectTransform>();
    for (int i = 0; i < carsInLevel(tab); ++i) buildCarRow(scene, content, gc, firstCarOfLevel(tab) + i, i);
  }
  rc::Object& upgrades = buildList(scene, shopObject, upgradesTab, rules::upgradeCount);
  gc.ScrollPanels[upgradesTab] = upgrades.parent()->parent();
  gc.ScrollContents[upgradesTab] = upgrades.get<rc::RectTransform>();
  for (int u = 0; u < rules::upgradeCount; ++u) buildUpgradeRow(scene, upgrades, gc, u);
  buildLockOverlay(scene, shopObject, gc);
}

}  // namespace mainui
