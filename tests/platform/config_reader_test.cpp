// The generic reader of a release configuration against a schema the caller declares.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/Config.h"

namespace {

rc::ConfigSchema schema() {
  auto nonEmpty = [](const std::string& v) { return v.empty() ? std::string("must not be empty") : std::string(); };
  // A check that quotes the value it rejects, as a careless one might.
  auto shortOnly = [](const std::string& v) { return v.size() > 4 ? "\"" + v + "\" is too long" : std::string(); };
  return {{"name", std::nullopt, nonEmpty, "a name", false},
          {"token", std::string("abc"), shortOnly, "a short token (secret)", true},
          {"note", std::string("none"), nullptr, "anything", false}};
}

}  // namespace

TEST(ConfigReader, ValuesDefaultsChecksAndUnknownKeys) {
  const rc::ConfigRead read = rc::readConfig(schema(), R"({"name": "x", "extra": 1})", "c.json");
  ASSERT_TRUE(read.values) << read.error;
  EXPECT_EQ(read.values->get("name"), "x");
  EXPECT_EQ(read.values->get("token"), "abc");
  EXPECT_EQ(read.values->get("note"), "none");
  EXPECT_THROW(read.values->get("undeclared"), std::out_of_range);
  EXPECT_EQ(read.warnings, (std::vector<std::string>{"config c.json: unknown key \"extra\" is ignored"}));

  EXPECT_EQ(rc::readConfig(schema(), "{}", "c.json").error, "config c.json: name: missing; it is a name");
  EXPECT_EQ(rc::readConfig(schema(), R"({"name": ""})", "c.json").error, "config c.json: name: must not be empty");
  EXPECT_EQ(rc::readConfig(schema(), R"({"name": 3})", "c.json").error,
            "config c.json: name: must be a string; it is a name");
}

TEST(ConfigReader, ASecretValueNeverAppearsInTheMessageEvenWhenTheCheckQuotesIt) {
  const rc::ConfigRead read = rc::readConfig(schema(), R"({"name": "x", "token": "hunter22"})", "c.json");
  ASSERT_FALSE(read.values);
  EXPECT_EQ(read.error, "config c.json: token: \"(secret)\" is too long");
  // A secret that also occurs in the rest of the message, or in the blank that replaces it, is masked and ends.
  EXPECT_EQ(rc::readConfig(schema(), R"({"name": "x", "token": "secret"})", "c.json").error,
            "config c.json: token: \"(secret)\" is too long");
  // A value that also stands as words of the message itself gives its form instead, so the message reads whole.
  EXPECT_EQ(rc::readConfig(schema(), R"({"name": "x", "token": "too long"})", "c.json").error,
            "config c.json: token: does not have the form it needs; it is a short token (secret)");
}
