#pragma once
// The shop's four tabs, declared once: the builder places the buttons from it and the shop moves the highlight.
#include <array>

#include "game/views/Layout.h"

// One tab: its name on the button, its x from the shop's centre and its button's width.
struct ShopTab {
  const char* name;
  float x;
  float width;
};

// The three city levels, then the upgrades.
inline constexpr int shopTabCount = 4;
// The tab that lists the upgrades.
inline constexpr int upgradesTab = 3;
// Side by side with 9 units between them, a thumb's 8 CSS px on a phone held either way.
inline constexpr std::array<ShopTab, shopTabCount> shopTabs{{
    {"Suburb", -170.5f, 88.0f},
    {"Center", -72.5f, 90.0f},
    {"Metropolis", 38.5f, 114.0f},
    {"Upgrades", 159.5f, 110.0f},
}};
// The tab buttons and the highlight stand this high above the shop's bottom edge, this high, just above the list.
inline constexpr float shopTabY = 293.5f;
inline constexpr float shopTabHeight = 50.0f;
// The selected tab's label is teal, the others navy.
inline constexpr glm::vec4 selectedTabText = mainui::color::teal;
inline constexpr glm::vec4 normalTabText = mainui::color::navy;
