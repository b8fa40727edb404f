// Runs the game binary the suite was built with, as a player's shell would.
#pragma once

#include <string>

namespace ridecity::test {

// What a run printed (stdout and stderr together) and how it ended.
struct Outcome {
  int exitCode = -1;
  std::string output;
};

// The binary with these arguments (shell words); -1 when it did not exit normally.
Outcome runGameBinary(const std::string& arguments);
// The same, stopped after seconds (exit code 124 then), for a run that might hang.
Outcome runGameBinaryWithin(double seconds, const std::string& arguments);

}  // namespace ridecity::test
