/*
 * Reads the system's UDP counters from /proc/net/snmp, where a heading line of names is followed
 * by a line of values in the same order. The reader finds each name's place in the heading and
 * takes the number at that place, so added or reordered columns do no harm. The result is ok only
 * when all three names were found.
 */
#include "net/UdpCounters.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The column of `name` in the heading line "Udp: InDatagrams NoPorts ...", -1 when absent.
int column(const char* heading, const char* name)
{
    // Words are counted from the tag on: in "Udp: InDatagrams NoPorts" the name NoPorts is word 2
    // and column 1.
    int index = 0;
    const size_t n = std::strlen(name);
    for (const char* p = heading; *p;) {
        while (*p == ' ')
            ++p;
        const char* end = p;
        while (*end && *end != ' ' && *end != '\n')
            ++end;
        if (static_cast<size_t>(end - p) == n && std::strncmp(p, name, n) == 0)
            return index - 1;  // the first word is the "Udp:" tag
        ++index;
        p = *end ? end + 1 : end;
    }
    return -1;
}

// Parses one number after another up to `wanted`, 0 being the first; a line that ends sooner gives
// 0.
long long field(const char* values, int wanted)
{
    const char* p = values + 4;  // past "Udp:"
    long long v = 0;
    for (int i = 0; i <= wanted; ++i) {
        char* end = nullptr;
        v = std::strtoll(p, &end, 10);
        if (end == p)
            return 0;
        p = end;
    }
    return v;
}

}  // namespace

UdpCounters readUdpCounters()
{
    UdpCounters c;
    std::FILE* f = std::fopen("/proc/net/snmp", "r");
    if (!f)
        return c;
    char heading[1024] = {}, values[1024] = {};
    while (std::fgets(heading, sizeof heading, f)) {
        if (std::strncmp(heading, "Udp: ", 5) != 0)
            continue;
        if (!std::fgets(values, sizeof values, f) || std::strncmp(values, "Udp: ", 5) != 0)
            break;
        const int in = column(heading, "InDatagrams");
        const int full = column(heading, "RcvbufErrors");
        const int errors = column(heading, "InErrors");
        if (in >= 0 && full >= 0 && errors >= 0) {
            c.datagramsIn = field(values, in);
            c.receiveBufferErrors = field(values, full);
            c.receiveErrors = field(values, errors);
            c.ok = true;
        }
        break;
    }
    std::fclose(f);
    return c;
}
