#pragma once
// The image generators' rate line as a program test reads it from the output.

#include <cctype>
#include <string>

namespace viewertest {

// True when a rate line "[n] RTC/IG: m hz" ending in tail comes after the "Running..." line.
inline bool rateLineAfterRunning(const std::string& out, const std::string& tail)
{
    const size_t running = out.find("Running...\n");
    for (size_t at = running; at != std::string::npos; at = out.find("] RTC/IG: ", at + 1)) {
        const size_t open = out.rfind('[', at);
        const size_t rate = at + 10;
        size_t end = rate;
        while (end < out.size() && std::isdigit(static_cast<unsigned char>(out[end])))
            ++end;
        const bool counted = open != std::string::npos && open > running && open + 1 < at &&
                             out.find_first_not_of("0123456789", open + 1) == at;
        if (counted && end > rate && out.compare(end, 3 + tail.size(), " hz" + tail) == 0)
            return true;
    }
    return false;
}

}  // namespace viewertest
