// The progress code read as untrusted text: a code this game wrote reads back whole, line breaks and spaces
// anywhere included; anything else is refused with a reason a player can act on, hostile shapes and records
// that a stored record's own checks refuse among them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/ProgressCode.h"
#include "platform/core/StateHash.h"
#include "platform/services/Base64Url.h"

namespace {

const std::string played =
    R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":424192,"gems":77,)"
    R"("items":[10,8,6,2,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"itemsU":[2,1,0,0,0],"DPS":0,)"
    R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":1})";

// A code around any body, with a checksum that matches, as a hostile writer who read the format would make it.
std::string codeAround(const std::string& body, const std::string& head = "RC1") {
  const std::string headAndBody = head + "." + rc::base64UrlEncode(body);
  rc::StateHash hash;
  hash.bytes(headAndBody.data(), headAndBody.size());
  return headAndBody + "." + fmt::format("{:016x}", hash.value());
}

TEST(ProgressCode, WhatTheGameWritesReadsBackWhole) {
  const ProgressCode code{played, R"({"haptics":false})", R"({"date":[2027,1,4,12,0,0]})"};
  const std::string text = writeProgressCode(code);
  EXPECT_TRUE(text.starts_with("RC1."));
  EXPECT_LT(text.size(), 500u);
  std::string wrapped = "  \r\n";
  for (size_t at = 0; at < text.size(); at += 60) wrapped += text.substr(at, 60) + "\n";
  for (const std::string& pasted : {text, wrapped}) {
    const std::optional<ProgressCode> read = readProgressCode(pasted);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->record, code.record);
    EXPECT_EQ(read->settings, code.settings);
    EXPECT_EQ(read->lastSeen, code.lastSeen);
  }
  // The settings and the time are optional.
  EXPECT_TRUE(readProgressCode(codeAround("{\"sv\":" + played + "}")));
}

TEST(ProgressCode, HostileTextIsRefusedWithAReason) {
  const std::string good = writeProgressCode({played, {}, {}});
  std::string flipped = good;
  flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
  std::string shortItems = played;
  shortItems.replace(shortItems.find("[10,8,"), 6, "[");
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"", "empty"},
      {" \n\t", "empty"},
      {std::string(70000, 'A'), "far too long"},
      {"RC1." + std::string(17000, 'A') + ".00", "too long"},
      {"hello", "not a Ridecity progress code"},
      {"XX1.abc.0000000000000000", "not a Ridecity progress code"},
      {"RCx.abc.0000000000000000", "not a Ridecity progress code"},
      {"RC2.abc.0000000000000000", "newer version"},
      {"RC99999999.abc.00", "newer version"},
      {good.substr(0, good.rfind('.')), "incomplete"},
      {flipped, "check does not match"},
      {good + "0", "check does not match"},
      {codeAround("x", "RC1").replace(4, 1, "*"), "check does not match"},
      {codeAround("{\"sv\":" + played + "}").insert(5, "="), "check does not match"},
      {codeAround("not json"), "not readable"},
      {codeAround("[1,2]"), "not readable"},
      {codeAround("{}"), "holds no progress"},
      {codeAround("{\"sv\":\"" + std::string("text") + "\"}"), "not a record"},
      {codeAround("{\"sv\":" + played + ",\"gold\":{}}"), "unknown part"},
      {codeAround("{\"sv\":" + shortItems + "}"), "progress in the code cannot be used"},
      {codeAround("{\"sv\":{\"money\":99999999999}}"), "progress in the code cannot be used"},
      {codeAround("{\"sv\":" + played + ",\"settings\":{\"haptics\":7}}"), "settings in the code cannot be used"},
      {codeAround("{\"sv\":" + played + ",\"at\":{\"date\":[2027,2,30,0,0,0]}}"), "time in the code cannot be used"},
      {codeAround(std::string(5000, '[') + std::string(5000, ']')), "not readable"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(readProgressCode(c.text, &why)) << c.text.substr(0, 80);
    EXPECT_NE(why.find(c.says), std::string::npos) << c.text.substr(0, 80) << " gave: " << why;
  }
}

TEST(ProgressCode, TheSummaryCountsCarsAndTheLevelsOpen) {
  Save fresh;
  EXPECT_EQ(progressSummaryText(summarizeProgress(fresh)), "50 money, 0 gems\n0 cars, 1 city level");
  const ProgressSummary s = summarizeProgress(*saveFromText(played));
  EXPECT_EQ(s.carsBought, 5);
  EXPECT_EQ(s.levelsOpen, 2);
  Save everything = fresh;
  everything.items.fill(1);
  EXPECT_EQ(summarizeProgress(everything).levelsOpen, 3);
}

}  // namespace
