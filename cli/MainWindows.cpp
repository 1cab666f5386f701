// liftconv on Windows: cam lift files to their .OPN, .CLS and .S96 tables, from cmd or
// PowerShell. The arguments come from the wide command line as UTF-8, wildcards expanded here.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "cli/CommandLine.h"
#include "cli/Interrupts.h"
#include "cli/Liftconv.h"

int main() {
  // The streams carry the same bytes as on Linux: lines end in LF, names are UTF-8.
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  // A missing drive or an empty card reader fails the file, with no dialog box.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // A console shows the UTF-8 names as they are, for this run only.
  const UINT consolePage = ::GetConsoleOutputCP();
  if (consolePage != 0) ::SetConsoleOutputCP(CP_UTF8);
  liftconv::InstallInterruptHandlers();
  const std::vector<std::string> arguments =
      liftconv::ExpandWildcards(liftconv::CommandLineArguments());
  const int status = liftconv::RunLiftconv(arguments, std::cout, std::cerr);
  if (consolePage != 0) ::SetConsoleOutputCP(consolePage);
  return status;
}
