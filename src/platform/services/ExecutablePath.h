#pragma once
// Where the running program's own file lies, so data installed beside it can be found wherever it was put.
#include <string>

namespace rc {

// The folder of the running executable, symlinks resolved; empty when the system cannot tell.
std::string executableDir();

// The folder at `relative` from the executable's folder, normalised; empty when the executable's folder is unknown.
std::string besideExecutable(const std::string& relative);

}  // namespace rc
