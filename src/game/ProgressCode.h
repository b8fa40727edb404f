#pragma once
// The progress code: the stored record, the player's choices and the last-seen time as one text a player can
// carry to another device, such as RC1.eyJzdiI6...Q.0123456789abcdef (a prefix with the version, the texts as
// base64url, a checksum).
#include <cstddef>
#include <optional>
#include <string>

#include "game/Save.h"

// What a code carries: the stored texts, each as the store holds it.
struct ProgressCode {
  // The record under "sv".
  std::string record;
  // The player's choices under "settings"; empty when the code carries none.
  std::string settings;
  // The last-seen time under "at", the moment the code was made; empty when the code carries none.
  std::string lastSeen;
};

// The version this game writes and the only one it reads.
inline constexpr int progressCodeVersion = 1;
// The longest code read, its spaces and line breaks left out; a real one is a few hundred characters.
inline constexpr std::size_t maxProgressCodeSize = 16 * 1024;

// The code's text.
std::string writeProgressCode(const ProgressCode& code);

// Reads a code from untrusted text (pasted, dropped, a file): spaces and line breaks anywhere are left out, then
// the prefix, the version, the checksum and the shape are checked, and each text goes through the same check as
// the stored one. Empty with a reason a player can act on when anything is wrong.
std::optional<ProgressCode> readProgressCode(const std::string& text, std::string* error = nullptr);

// What a record holds, as the import and restore questions show it.
struct ProgressSummary {
  int money = 0;
  int gems = 0;
  // Cars bought at any level.
  int carsBought = 0;
  // City levels open, the suburb counted.
  int levelsOpen = 1;
};

ProgressSummary summarizeProgress(const Save& save);
// One line for the questions: "12.345k money, 40 gems, 7 cars, 2 city levels".
std::string progressSummaryText(const ProgressSummary& summary);
