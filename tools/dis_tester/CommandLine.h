#pragma once
// The tester's command line: [port group], both or none.

#include <cstdint>
#include <string>

struct TesterEndpoint {
    std::uint16_t port = 62040;
    std::string group = "239.1.2.3";
};

// With two or more arguments the first is the port (an unsigned decimal number taken
// to its low 16 bits; no number gives 0) and the second the group; one argument alone
// is ignored.
TesterEndpoint parseCommandLine(int argc, const char* const* argv);
