#include "GameBinary.h"

#include <cstdio>
#include <sys/wait.h>

namespace ridecity::test {

namespace {

Outcome runCommand(const std::string& command) {
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

Outcome runGameBinary(const std::string& arguments) {
  return runCommand(std::string("'") + RIDECITY_BINARY + "' " + arguments + " 2>&1");
}

Outcome runGameBinaryWithin(double seconds, const std::string& arguments) {
  return runCommand("timeout -k 2 " + std::to_string(seconds) + " '" + RIDECITY_BINARY + "' " + arguments + " 2>&1");
}

}  // namespace ridecity::test
