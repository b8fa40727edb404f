// Runs one feel_*.txt script on the real binary headless and checks the dumps it writes against the
// script's own "#expect DUMP PATH OP VALUE [TOLERANCE]" lines (OP: ==, ~=, <, >).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// One parsed #expect line; line counts from 1 for the failure message, and tolerance matters to ~=
// alone.
struct Expectation {
  int line = 0;
  std::string dump, path, op;
  Json value;
  double tolerance = 1e-6;
};

// Lines whose first word is not exactly #expect are skipped but still counted, so the reported
// numbers match the script.
std::vector<Expectation> expectationsOf(const fs::path& script) {
  std::vector<Expectation> all;
  std::ifstream in(script);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::istringstream words(text);
    std::string tag, value;
    if (!(words >> tag) || tag != "#expect") continue;
    Expectation e;
    e.line = line;
    // Fields split at white space, so VALUE must be JSON without spaces, such as 50 or true; text
    // that does not parse throws. With no word left for the tolerance, its default stays.
    words >> e.dump >> e.path >> e.op >> value;
    e.value = Json::parse(value);
    words >> e.tolerance;
    all.push_back(e);
  }
  return all;
}

// "camera.position[0]" or "ui.ShkalaText.text": members by dots, array elements by brackets.
const Json* lookUp(const Json& root, const std::string& path) {
  const Json* at = &root;
  std::string part;
  std::istringstream parts(path);
  while (std::getline(parts, part, '.')) {
    // For "position[0]" the member is "position" and the loop below reads index 0; without a
    // bracket substr takes the whole part. Brackets in a row, as in "grid[2][1]", are followed
    // from left to right.
    const auto bracket = part.find('[');
    const std::string member = part.substr(0, bracket);
    if (!at->is_object() || !at->contains(member)) return nullptr;
    at = &(*at)[member];
    for (auto open = bracket; open != std::string::npos; open = part.find('[', open + 1)) {
      const size_t index = std::stoul(part.substr(open + 1));
      if (!at->is_array() || index >= at->size()) return nullptr;
      at = &(*at)[index];
    }
  }
  return at;
}

// Returns an empty string when the expectation holds, otherwise the reason. An unknown OP matches
// no branch and so fails, as do ~=, < and > when either side is not a number. 2.04 ~= 2 passes
// with tolerance 0.05.
std::string check(const Json& got, const Expectation& e) {
  const bool numbers = got.is_number() && e.value.is_number();
  const double g = numbers ? got.get<double>() : 0.0, w = numbers ? e.value.get<double>() : 0.0;
  bool ok = false;
  if (e.op == "==") ok = got == e.value;
  if (e.op == "~=") ok = numbers && std::abs(g - w) <= e.tolerance;
  if (e.op == "<") ok = numbers && g < w;
  if (e.op == ">") ok = numbers && g > w;
  if (ok) return {};
  return got.dump() + " is not " + e.op + " " + e.value.dump();
}

// Runs the script in a fresh folder, so its dumps land there; returns the exit code and the output.
int play(const std::string& binary, const fs::path& script, const fs::path& folder, std::string& output) {
  // The cd puts relative dump names and the data folder inside the fresh folder; the script path
  // is made absolute because it is opened after that cd.
  const std::string command = "cd '" + folder.string() + "' && '" + binary +
                              "' --headless --scene Main --clock 2024-05-01T12:00:00 --data-dir data --script '" +
                              fs::absolute(script).string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Checks every expectation; prints each failure and returns how many failed.
int checkAll(const fs::path& script, const fs::path& folder) {
  const auto expectations = expectationsOf(script);
  // Counts as one failure, so a script whose tags are all mistyped cannot pass unnoticed.
  if (expectations.empty()) {
    std::cerr << script << " states no expectations\n";
    return 1;
  }
  int failed = 0;
  for (const Expectation& e : expectations) {
    std::ifstream in(folder / e.dump);
    // Parsed without exceptions: a missing or malformed dump becomes a discarded value and is
    // reported like a missing path. got points into dump, so it must not outlive this iteration.
    const Json dump = Json::parse(in, nullptr, false);
    const Json* got = dump.is_discarded() ? nullptr : lookUp(dump, e.path);
    const std::string why = !got ? e.path + " is not in " + e.dump : check(*got, e);
    if (why.empty()) continue;
    std::cerr << script.filename().string() << ":" << e.line << ": " << e.dump << " " << e.path << ": " << why << "\n";
    ++failed;
  }
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: feel_check BINARY SCRIPT\n";
    return 2;
  }
  const fs::path script = argv[2];
  std::string pattern = (fs::temp_directory_path() / "ridecity-feel-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 2;
  const fs::path folder = pattern;
  std::string output;
  const int code = play(argv[1], script, folder, output);
  // Starts as a failure, so a run that ends with a nonzero code cannot pass although nothing was
  // checked.
  int failed = 1;
  if (code == 0)
    failed = checkAll(script, folder);
  else
    std::cerr << script.filename().string() << ": the run failed with code " << code << ":\n" << output;
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (failed == 0) std::cout << script.filename().string() << ": all expectations met\n";
  return failed == 0 ? 0 : 1;
}
