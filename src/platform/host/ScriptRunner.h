#pragma once
// Runs automation scripts: one command a line, '#' starts a comment.
#include <string>
#include <vector>

namespace rc {

class ScriptHost;

struct ScriptCommand {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
};

// A parse or run failure, with the script line it came from.
struct ScriptError {
  int line = 0;
  std::string message;
  std::string text() const;
};

class ScriptRunner {
public:
  // Parses the whole script first, so a bad line is reported before anything runs.
  static bool parse(const std::string& source, std::vector<ScriptCommand>& out, ScriptError& error);
  // Runs parsed commands; stops at the first failure. Returns false on failure, or after quit with quitted set.
  bool run(ScriptHost& host, const std::vector<ScriptCommand>& commands, ScriptError& error);
  bool quitted() const { return quitted_; }

private:
  std::string runOne(ScriptHost& host, const ScriptCommand& command);
  std::string settle(ScriptHost& host);
  std::string click(ScriptHost& host, const std::string& name);
  std::string dump(ScriptHost& host, const std::string& file);
  std::string clock(ScriptHost& host, const std::vector<std::string>& args);
  bool quitted_ = false;
};

}  // namespace rc
