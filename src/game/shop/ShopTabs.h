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
inline constexpr std::array<ShopTab, shopTabCount> shopTabs{{
    {"Suburb", -160.51f, 90.0f},
    {"Center", -65.6f, 96.0f},
    {"Metropolis", 42.3f, 116.0f},
    {"Upgrades", 163.3f, 118.0f},
}};
// The tab buttons and the highlight stand this high above the shop's bottom edge.
inline constexpr float shopTabY = 293.5f;
// The selected tab's label is teal, the others navy.
inline constexpr glm::vec4 selectedTabText = mainui::color::teal;
inline constexpr glm::vec4 normalTabText = mainui::color::navy;
