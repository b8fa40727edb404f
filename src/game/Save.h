#pragma once
// The whole stored game record and its text form under the stored setting "sv".
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>
#include "city/CarTable.h"
#include "game/rules/Upgrades.h"

// One game's persistent state. Its stored members are listed in saveFields(), in stored order.
struct Save {
  bool firstTime = true;
  bool tutorial = true;
  bool tutorialBought = false;
  int money = 50;
  int gems = 0;
  std::array<int, carCount> items{};
  std::array<int, rules::upgradeCount> itemsU{};
  int DPS = 0;
  std::array<int, 5> upgrades{};
  int multiplier = 1;
  int lastOpenedLevel = 0;
};

// One stored member: its name in the text, where it lives in the record and, for numbers, the values a record
// can hold (each element of an array); a stored value outside them makes the record damaged.
struct SaveField {
  const char* name;
  std::variant<bool Save::*, int Save::*, std::array<int, carCount> Save::*, std::array<int, 5> Save::*> member;
  int lowest = std::numeric_limits<int>::min();
  int highest = std::numeric_limits<int>::max();
};

// Every stored member in stored order; reading, writing, scripts and the dump all follow it.
const std::vector<SaveField>& saveFields();

// The compact stored text of a record, byte for byte the save format.
std::string saveToText(const Save& save);

// Parses a stored record; empty with a reason when the text is unreadable, a member has the wrong type or lies
// outside the values its field can hold, or an array has another length than 22, 5 and 5. The one check of a
// stored record: the store's readChecked and an imported record both go through it.
std::optional<Save> saveFromText(const std::string& text, std::string* error = nullptr);
