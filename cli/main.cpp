// liftconv: cam lift files to their .OPN, .CLS and .S96 tables, from the command line.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Interrupts.h"
#include "cli/Liftconv.h"

int main(int argc, char** argv) {
  // A file-size limit must end in "Stream write error" for that file, not kill the whole batch;
  // a closed pipe on standard output must not either (the exit status tells of the lost lines).
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  liftconv::InstallInterruptHandlers();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return liftconv::RunLiftconv(arguments, std::cout, std::cerr);
}
