#pragma once
// The window game through its front door (see FlowRunner.h).

#include <string>

#include "CommandLine.h"

namespace app {

int RunWindowGame(const Options& options, const std::string& dataDir);

}  // namespace app
