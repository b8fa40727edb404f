// The release configuration: the shipped file, each value's check, clear errors and warnings, and the secret key.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "../platform/TempFolder.h"
#include "game/GameConfig.h"

using namespace rc;
using rc::test::TempFolder;

namespace {

// The pieces add up to 40 + 2 + 24 + 10 + 10 = 86 characters and cover both letter cases, digits,
// the hyphen and the underscore, so one key exercises each kind of character used here.
const std::string goodKey = std::string(40, 'a') + "-_" + std::string(24, 'Z') + "0123456789" + std::string(10, 'q');

// Each call builds a new document, so a test can erase or replace one entry without affecting
// another. Since all six values are valid, a failure can be traced to the entry the test changed.
nlohmann::json goodDoc() {
  return {{"sdkKey", goodKey},
          {"bannerAdUnitId", "0123456789abcdef"},
          {"interstitialAdUnitId", "fedcba9876543210"},
          {"rewardedAdUnitId", "00000000deadbeef"},
          {"adBackendBaseUrl", "https://ads.example.com/v1"},
          {"privacyPolicyUrl", "https://www.example.com/privacy"}};
}

}  // namespace

// An empty warning list also proves that the shipped file has no key the parser doesn't know,
// because such keys load with a warning instead of an error.
TEST(Config, TheShippedFileIsValid) {
  const ConfigResult result = loadConfig(RIDECITY_ASSETS_DIR "/config.json");
  ASSERT_TRUE(result.config) << result.error;
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(result.config->sdkKey.size(), 86u);
}

TEST(Config, EveryValueIsReadAndUrlsHaveDefaults) {
  // This checks the test's own key first; with a wrong length, the tests built on it would fail
  // for reasons unrelated to what they examine.
  ASSERT_EQ(goodKey.size(), 86u);
  const ConfigResult full = parseConfig(goodDoc().dump(), "c.json");
  ASSERT_TRUE(full.config) << full.error;
  EXPECT_EQ(full.config->sdkKey, goodKey);
  EXPECT_EQ(full.config->bannerAdUnitId, "0123456789abcdef");
  EXPECT_EQ(full.config->interstitialAdUnitId, "fedcba9876543210");
  EXPECT_EQ(full.config->rewardedAdUnitId, "00000000deadbeef");
  EXPECT_EQ(full.config->adBackendBaseUrl, "https://ads.example.com/v1");
  EXPECT_EQ(full.config->privacyPolicyUrl, "https://www.example.com/privacy");

  nlohmann::json doc = goodDoc();
  doc.erase("adBackendBaseUrl");
  doc.erase("privacyPolicyUrl");
  const ConfigResult defaults = parseConfig(doc.dump(), "c.json");
  ASSERT_TRUE(defaults.config) << defaults.error;
  // Walking the table covers each value that has a default. A value given a default later must
  // also be erased from the document above, or its sample value will be compared with the default
  // and fail. The default itself must pass the same check as a value from a file.
  for (const ConfigValue& v : configValues()) {
    if (!v.defaultValue) continue;
    EXPECT_EQ((*defaults.config).*v.field, *v.defaultValue);
    EXPECT_EQ(v.check(*v.defaultValue), "") << v.key;
  }
}

TEST(Config, GoodValuesAtTheEdgesPass) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"adBackendBaseUrl", "http://localhost:8080"},
      {"adBackendBaseUrl", "http://127.0.0.1:38411/test"},
      {"adBackendBaseUrl", ""},
      {"adBackendBaseUrl", "https://ads.example.com/"},
      {"adBackendBaseUrl", "https://10.0.0.2:443/base/path"},
      {"adBackendBaseUrl", "http://[::1]:38411/test"},
      {"adBackendBaseUrl", "http://[::1]"},
      {"adBackendBaseUrl", "https://[2001:db8::7]:8443"},
      {"privacyPolicyUrl", "https://example.com/p?lang=en#top"},
      {"privacyPolicyUrl", "privacy.html"},
      {"bannerAdUnitId", "ffffffffffffffff"},
  };
  for (const auto& [key, value] : cases) {
    nlohmann::json doc = goodDoc();
    doc[key] = value;
    const ConfigResult result = parseConfig(doc.dump(), "c.json");
    EXPECT_TRUE(result.config) << key << " = " << value << ": " << result.error;
  }
}

TEST(Config, ABadValueIsAnErrorNamingTheFileTheKeyAndTheFault) {
  struct Case {
    const char* key;
    nlohmann::json value;  // null: leave the key out
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"sdkKey", nullptr, "missing"},
      {"sdkKey", goodKey.substr(1), "86 characters long, not 85"},
      {"sdkKey", goodKey + "x", "not 87"},
      {"sdkKey", goodKey.substr(0, 85) + "!", "character 86"},
      {"sdkKey", 12, "must be a string"},
      {"bannerAdUnitId", nullptr, "missing"},
      {"bannerAdUnitId", "0123456789ABCDEF", "lowercase hex"},
      {"interstitialAdUnitId", "0123456789abcde", "not 15 characters"},
      {"rewardedAdUnitId", "0123456789abcdeg", "lowercase hex"},
      {"rewardedAdUnitId", true, "must be a string"},
      {"adBackendBaseUrl", "ftp://ads.example.com", "must start with https:// or http://"},
      {"adBackendBaseUrl", "ads.example.com", "must start with"},
      {"adBackendBaseUrl", "https://", "no host"},
      {"adBackendBaseUrl", "https:///path", "no host"},
      {"adBackendBaseUrl", "https://ads.example.com/v1?key=1", "query or fragment"},
      {"adBackendBaseUrl", "https://ads.example.com/#x", "query or fragment"},
      {"adBackendBaseUrl", "https://ads..example.com", "bad host"},
      {"adBackendBaseUrl", "https://ads_example.com", "bad host"},
      {"adBackendBaseUrl", "https://ads.example.com:0", "bad port"},
      {"adBackendBaseUrl", "https://ads.example.com:99999", "bad port"},
      {"adBackendBaseUrl", "https://ads.example.com:", "bad port"},
      {"adBackendBaseUrl", "https://user@ads.example.com", "user name"},
      {"adBackendBaseUrl", "http://[::1", "bad host"},
      {"adBackendBaseUrl", "http://[::g]:80", "bad host"},
      {"adBackendBaseUrl", "http://[::1]:0", "bad port"},
      {"adBackendBaseUrl", "http://[2001:db8::7]:80", "must use https"},
      {"adBackendBaseUrl", "http://ads.example.com", "must use https"},
      {"adBackendBaseUrl", "http://10.0.0.2:8080", "must use https"},
      {"adBackendBaseUrl", "https://ads.example.com/a b", "spaces"},
      {"privacyPolicyUrl", "http://example.com/privacy", "must start with https://"},
      {"privacyPolicyUrl", "", "must start with https://"},
      {"privacyPolicyUrl", "../privacy.html", "must start with https://"},
      {"privacyPolicyUrl", "file:///etc/page.html", "must start with https://"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + (" = " + c.value.dump()));
    nlohmann::json doc = goodDoc();
    if (c.value.is_null())
      doc.erase(c.key);
    else
      doc[c.key] = c.value;
    const ConfigResult result = parseConfig(doc.dump(), "/release/config.json");
    EXPECT_FALSE(result.config);
    EXPECT_EQ(result.error.rfind(std::string("config /release/config.json: ") + c.key + ": ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(c.fault), std::string::npos) << result.error;
  }
}

TEST(Config, TheKeyNeverAppearsInAMessage) {
  // The first key is valid, the second has a bad last character, the third is too long and the
  // fourth too short, so both length and character errors are searched.
  for (const std::string& key : {goodKey, goodKey.substr(0, 85) + "!", goodKey + "tail", goodKey.substr(3)}) {
    nlohmann::json doc = goodDoc();
    doc["sdkKey"] = key;
    // The bad unit id makes parsing fail even with the valid key, so there is always an error text
    // to search.
    doc["bannerAdUnitId"] = "bad";
    const ConfigResult result = parseConfig(doc.dump(), "c.json");
    ASSERT_FALSE(result.config);
    // Looking for just the first 20 characters also catches a message that quotes a shortened key.
    EXPECT_EQ(result.error.find(key.substr(0, 20)), std::string::npos) << result.error;
  }
}

TEST(Config, APasswordInAnAddressNeverAppearsInAMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"adBackendBaseUrl", "https://player:hunter2@ads.example.com/x"},
      {"adBackendBaseUrl", "http://player:hunter2@10.0.0.2"},
      {"adBackendBaseUrl", "ftp://player:hunter2@ads.example.com"},
      {"adBackendBaseUrl", "https://player:hun/ter2@ads.example.com"},
      {"privacyPolicyUrl", "https://player:hunter2@example.com/p?q=1"},
      {"privacyPolicyUrl", "https://player:hunter2@example.com/a b"},
  };
  for (const auto& [key, address] : cases) {
    nlohmann::json doc = goodDoc();
    doc[key] = address;
    const ConfigResult result = parseConfig(doc.dump(), "c.json");
    ASSERT_FALSE(result.config) << address;
    EXPECT_EQ(result.error.find("ter2"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("\"" + std::string(address).substr(0, std::string(address).find("://") + 3) + "(secret)@"),
              std::string::npos)
        << result.error;
  }
}

TEST(Config, AMaskedKeyMessageStillReadsWhole) {
  const std::pair<const char*, const char*> cases[] = {
      // A short key shares letters with the message: only a copy standing as a word of its own is a copy of it.
      {"e", "config c.json: sdkKey: must be 86 characters long, not 1"},
      {"1", "config c.json: sdkKey: does not have the form it needs; it is the ad SDK key: 86 letters, digits, '-' "
            "or '_' (secret)"},
  };
  for (const auto& [key, message] : cases) {
    nlohmann::json doc = goodDoc();
    doc["sdkKey"] = key;
    EXPECT_EQ(parseConfig(doc.dump(), "c.json").error, message);
  }
}

TEST(Config, UnreadableFilesAndUnknownKeys) {
  TempFolder folder;
  const ConfigResult missing = loadConfig(folder.file("none.json"));
  EXPECT_EQ(missing.error, "config " + folder.file("none.json") + ": cannot be read (No such file or directory)");
  // A FIFO is refused at once instead of waited on.
  ASSERT_EQ(::mkfifo(folder.file("fifo.json").c_str(), 0644), 0);
  EXPECT_EQ(loadConfig(folder.file("fifo.json")).error, "config " + folder.file("fifo.json") + ": cannot be read (not a regular file)");
  folder.write("broken.json", "{\"sdkKey\": ");
  EXPECT_EQ(loadConfig(folder.file("broken.json")).error, "config " + folder.file("broken.json") + ": not valid JSON");
  // An array is valid JSON, so this reaches the check of the top-level shape rather than the
  // syntax error above.
  EXPECT_NE(parseConfig("[]", "c.json").error.find("one JSON object"), std::string::npos);

  nlohmann::json doc = goodDoc();
  // This differs from the real key only in its last letter, which shows that keys are
  // case-sensitive. The correctly spelled entry is still present, so the config loads.
  doc["rewardedAdUnitID"] = "0123456789abcdef";
  folder.write("extra.json", doc.dump());
  const ConfigResult extra = loadConfig(folder.file("extra.json"));
  ASSERT_TRUE(extra.config) << extra.error;
  // Comparing the whole list requires exactly one warning, with no extras for the known keys.
  EXPECT_EQ(extra.warnings,
            (std::vector<std::string>{"config " + folder.file("extra.json") + ": unknown key \"rewardedAdUnitID\" is ignored"}));
}
