/*
 * Runs the binary through the shell with stderr folded into stdout and drains the pipe before
 * closing it for the exit code; -1 stays when the pipe cannot open.
 */
#include "GameBinary.h"

#include <cstdio>
#include <sys/wait.h>

namespace ridecity::test {

Outcome runGameBinary(const std::string& arguments) {
  const std::string command = std::string("'") + RIDECITY_BINARY + "' " + arguments + " 2>&1";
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

}  // namespace ridecity::test
