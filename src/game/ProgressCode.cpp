/*
 * Packs the stored texts into one line of three dot-separated parts, head, base64url body and
 * checksum, and unpacks such a line again. Reading runs from cheap checks to costly ones: size,
 * head, checksum, decoding, then the shape and values of the body. The first check that fails ends
 * the reading with its reason, and a code is returned only when all have passed. The summary
 * functions are separate and work on a record that is already parsed.
 */
#include "game/ProgressCode.h"

#include <cctype>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "city/CarTable.h"
#include "game/rules/Economy.h"
#include "platform/core/StateHash.h"
#include "platform/services/Base64Url.h"
#include "rewards/AFKTime.h"
#include "settings/PlayerSettings.h"

namespace {

// Longer texts are refused before anything else looks at them.
constexpr std::size_t maxPastedSize = 64 * 1024;

std::string head() { return fmt::format("RC{}", progressCodeVersion); }

// Padded to 16 lowercase hex digits. The reader compares this as text, so a change of case or
// padding here would refuse the codes already made.
std::string checksumOf(const std::string& headAndBody) {
  rc::StateHash hash;
  hash.bytes(headAndBody.data(), headAndBody.size());
  return fmt::format("{:016x}", hash.value());
}

std::optional<ProgressCode> refuse(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

// Why the code's version cannot be read; empty when it is this game's.
std::string versionProblem(const std::string& prefix) {
  if (prefix.size() < 3 || prefix.compare(0, 2, "RC") != 0) return "this is not a Ridecity progress code";
  for (std::size_t i = 2; i < prefix.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(prefix[i]))) return "this is not a Ridecity progress code";
  // An exact match is needed: "RC01" also means version 1 but is refused below.
  if (prefix == head()) return {};
  // The length test comes first because std::stoi throws on a number too big for an int. "RC2"
  // gives 2 > 1 and asks for an update, while "RC0" is no progress code.
  return prefix.size() > 6 || std::stoi(prefix.substr(2)) > progressCodeVersion
             ? "this code was made by a newer version of Ridecity; update the game first"
             : "this is not a Ridecity progress code";
}

// Takes the code's texts from its decoded body; the reason when its shape is not the one this game writes.
std::string readBody(const std::string& body, ProgressCode& code) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
  // tests.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return "the code is damaged: its contents are not readable";
  for (const auto& [name, value] : doc.items()) {
    // Each part is the stored text's own JSON, so the code carries no quotes inside quotes.
    if (!value.is_object()) return "the code is damaged: \"" + name + "\" is not a record";
    if (name == "sv")
      code.record = value.dump();
    else if (name == "settings")
      code.settings = value.dump();
    else if (name == "at")
      code.lastSeen = value.dump();
    else
      return "the code is damaged: it holds an unknown part \"" + name + "\"";
  }
  // The loop accepts the parts in whatever order they come, so a missing record shows only after
  // it.
  if (!doc.contains("sv")) return "the code holds no progress";
  std::string why;
  // The parsed result is dropped: this only checks the text, and the code keeps the text itself.
  if (!saveFromText(code.record, &why)) return "the progress in the code cannot be used: " + why;
  // Empty means the part was absent; a part that is present dumps to at least "{}" and is checked.
  if (!code.settings.empty() && !playerSettingsFromText(code.settings, &why))
    return "the settings in the code cannot be used: " + why;
  if (!code.lastSeen.empty() && !afkTimeFromText(code.lastSeen, &why))
    return "the time in the code cannot be used: " + why;
  return {};
}

// A stored text as a part of the code; the texts come from the game's own writers, so they are JSON objects.
nlohmann::ordered_json part(const std::string& text) {
  nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, nullptr, false);
  // Text that is not a JSON object becomes {}, since readBody refuses a part of another kind.
  return value.is_object() ? value : nlohmann::ordered_json::object();
}

}  // namespace

std::string writeProgressCode(const ProgressCode& code) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["sv"] = part(code.record);
  if (!code.settings.empty()) doc["settings"] = part(code.settings);
  if (!code.lastSeen.empty()) doc["at"] = part(code.lastSeen);
  // The base64url alphabet has no dot, so the dots stay free to separate the three parts.
  const std::string headAndBody = head() + "." + rc::base64UrlEncode(doc.dump());
  return headAndBody + "." + checksumOf(headAndBody);
}

std::optional<ProgressCode> readProgressCode(const std::string& text, std::string* error) {
  if (text.size() > maxPastedSize) return refuse(error, "this is far too long to be a progress code");
  std::string compact;
  // The cast matters: std::isspace is undefined for the negative values a plain char can have with
  // non-ASCII text.
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) compact.push_back(c);
  if (compact.empty()) return refuse(error, "there is no code: the text is empty");
  // The tighter limit counts only what is left, so a code broken over many lines is not refused
  // for its spacing.
  if (compact.size() > maxProgressCodeSize) return refuse(error, "this is too long to be a progress code");
  const std::size_t firstDot = compact.find('.');
  const std::size_t lastDot = compact.rfind('.');
  // No dot, or a single one, means a part is missing. A lone "RC1" is called incomplete, since its
  // head is right; other text is not a code at all.
  if (firstDot == std::string::npos || firstDot == lastDot)
    return refuse(error, versionProblem(compact.substr(0, firstDot)).empty()
                             ? "the code is incomplete: part of it is missing"
                             : "this is not a Ridecity progress code");
  // The version is judged before the checksum, so a code from a newer game asks for an update
  // instead of being called damaged.
  if (auto why = versionProblem(compact.substr(0, firstDot)); !why.empty()) return refuse(error, why);
  // The checksum covers the head and the dot after it as well as the body, just as the writer
  // computed it.
  const std::string headAndBody = compact.substr(0, lastDot);
  if (compact.substr(lastDot + 1) != checksumOf(headAndBody))
    return refuse(error, "the code is damaged or incomplete: its check does not match");
  const std::optional<std::string> body = rc::base64UrlDecode(headAndBody.substr(firstDot + 1));
  if (!body) return refuse(error, "the code is damaged: it holds characters a code never has");
  ProgressCode code;
  if (auto why = readBody(*body, code); !why.empty()) return refuse(error, why);
  return code;
}

ProgressSummary summarizeProgress(const Save& save) {
  ProgressSummary s;
  s.money = save.money;
  s.gems = save.gems;
  for (int level : save.items)
    if (level > 0) ++s.carsBought;
  // Starts at 1 because levelsOpen already counts level 0. Each level is judged by itself: it is
  // open when the car numbered just before its first is bought, when its first car's unlock
  // conditions hold, or when one of its own cars is bought.
  for (int level = 1; level < levelCount; ++level) {
    const int first = firstCarOfLevel(level);
    bool open = save.items[first - 1] > 0 || rules::unlocked(rules::unlockConditions(save, first));
    for (int n = first; n < first + carsInLevel(level); ++n) open = open || save.items[n] > 0;
    if (open) ++s.levelsOpen;
  }
  return s;
}

std::string progressSummaryText(const ProgressSummary& s) {
  // Only exactly 1 takes the singular, so none reads "0 cars".
  return fmt::format("{} money, {} gems\n{} {}, {} city {}", rules::shortNumber(s.money), s.gems, s.carsBought,
                     s.carsBought == 1 ? "car" : "cars", s.levelsOpen, s.levelsOpen == 1 ? "level" : "levels");
}
