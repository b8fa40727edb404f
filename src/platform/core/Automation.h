#pragma once
// What a scene offers to scripts: named calls, settable state and sections of the state dump.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rc {

class Automation {
public:
  using Args = std::vector<std::string>;
  // A call returns an error text, empty on success.
  using Call = std::function<std::string(const Args&)>;
  // A setter takes the path after its prefix and the value; returns an error text, empty on success.
  using Setter = std::function<std::string(const std::string& path, const std::string& value)>;
  using Section = std::function<nlohmann::ordered_json()>;
  // A digest of one part of the state; replays compare them to prove a run matches its recording.
  using Checksum = std::function<uint64_t()>;

  // The scene these belong to, named in the errors about a call or a field it does not have.
  void setScene(const std::string& name) { scene_ = name; }
  void addCall(const std::string& name, Call call) { calls_[name] = std::move(call); }
  void addSetter(const std::string& prefix, Setter setter) { setters_[prefix] = std::move(setter); }
  void addSection(const std::string& name, Section section);
  void addChecksum(const std::string& name, Checksum checksum);

  std::string call(const std::string& name, const Args& args) const;
  std::string set(const std::string& path, const std::string& value) const;
  nlohmann::ordered_json dump() const;
  std::vector<std::string> callNames() const;
  // Every checksum by name, in the order they were added.
  std::vector<std::pair<std::string, uint64_t>> checksums() const;

private:
  // Where an unknown name was looked for and what is there instead: the scene, then the names listed, or "none".
  std::string knownIn(const std::string& what, const std::vector<std::string>& names) const;

  std::string scene_;
  std::map<std::string, Call> calls_;
  std::map<std::string, Setter> setters_;
  std::vector<std::pair<std::string, Section>> sections_;
  std::vector<std::pair<std::string, Checksum>> checksums_;
};

// Argument parsing helpers for calls; they throw std::invalid_argument with a clear text.
int argInt(const Automation::Args& args, size_t index);
float argFloat(const Automation::Args& args, size_t index);
bool argBool(const Automation::Args& args, size_t index);
int parseIntStrict(const std::string& text);
float parseFloatStrict(const std::string& text);
bool parseBoolStrict(const std::string& text);

}  // namespace rc
