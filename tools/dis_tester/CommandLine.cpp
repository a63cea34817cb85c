/*
 * Overrides the endpoint's defaults with both arguments together; a port of 70000 is masked to
 * 4464.
 */
#include "CommandLine.h"

#include <cstdlib>

TesterEndpoint parseCommandLine(int argc, const char* const* argv)
{
    TesterEndpoint e;
    if (argc >= 3 && argv[1] != nullptr && argv[2] != nullptr) {
        e.port = static_cast<std::uint16_t>(std::strtoul(argv[1], nullptr, 10) & 0xFFFFu);
        e.group = argv[2];
    }
    return e;
}
