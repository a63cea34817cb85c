// Another simulation on the DIS group: sends the Entity State PDUs of a file written by
// the reference library (round after round, each round every entity once) for N
// entities at R Hz, one PDU a datagram or several bundled, spread evenly over each
// period or all at its start (a burst), for a bounded number of seconds. Writes, per
// entity number, the monotonic time its first PDU left, for the runtime side to
// measure how long it took to appear.
//   lu_osgearth_dis_disload_sender <pdus.bin> <entities> <rate Hz> <seconds> <bundle>
//                                  <burst 0|1> <first-sends out> [group port]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "net/UdpSocket.h"

namespace {

using Clock = std::chrono::steady_clock;

// A spread period sends in this many slots.
constexpr int kSlotsPerPeriod = 100;
constexpr size_t kHeader = 12;

struct Pdu {
    size_t offset = 0;
    size_t length = 0;
    int entity = 0;
};

bool readAll(const char* path, std::vector<char>& out)
{
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        out.insert(out.end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

// The PDUs of the file by their header lengths; false when one runs past the end.
bool split(const std::vector<char>& data, std::vector<Pdu>& pdus)
{
    size_t at = 0;
    while (at + kHeader <= data.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
        const size_t length = static_cast<size_t>(p[8] << 8 | p[9]);
        if (length < kHeader + 6 || at + length > data.size())
            return false;
        pdus.push_back({at, length, p[16] << 8 | p[17]});
        at += length;
    }
    return at == data.size();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 8) {
        std::fprintf(stderr,
                     "usage: %s <pdus.bin> <entities> <rate Hz> <seconds> <bundle> <burst 0|1> <first-sends out> "
                     "[group port]\n",
                     argv[0]);
        return 2;
    }
    const int entities = std::atoi(argv[2]);
    const double rate = std::atof(argv[3]);
    const double seconds = std::atof(argv[4]);
    const int bundle = std::atoi(argv[5]);
    const bool burst = std::atoi(argv[6]) != 0;
    const char* sendsPath = argv[7];
    const char* group = argc > 8 ? argv[8] : "239.1.2.3";
    const auto port = static_cast<uint16_t>(argc > 9 ? std::atoi(argv[9]) : 62040);
    std::vector<char> data;
    std::vector<Pdu> pdus;
    if (!readAll(argv[1], data) || !split(data, pdus)) {
        std::fprintf(stderr, "%s: cannot read the PDUs of %s\n", argv[0], argv[1]);
        return 1;
    }
    if (entities <= 0 || pdus.size() % static_cast<size_t>(entities) != 0 || !(rate > 0) || !(seconds > 0) ||
        seconds > 600 || bundle < 1 || bundle > 10) {
        std::fprintf(stderr, "%s: %zu PDUs are no whole rounds of %d entities, or a figure is out of range\n", argv[0],
                     pdus.size(), entities);
        return 2;
    }
    const size_t rounds = pdus.size() / static_cast<size_t>(entities);
    UdpSocket socket;
    if (!socket.open()) {
        std::fprintf(stderr, "%s: no socket\n", argv[0]);
        return 1;
    }

    // Datagrams of `bundle` PDUs of one round, in entity order.
    const size_t perRound = (static_cast<size_t>(entities) + static_cast<size_t>(bundle) - 1) / bundle;
    std::vector<char> datagram(static_cast<size_t>(bundle) * 256);
    std::vector<long long> firstSend(static_cast<size_t>(entities), -1);
    const long periods = static_cast<long>(seconds * rate);
    const auto period = std::chrono::duration<double>(1.0 / rate);
    const auto start = Clock::now();
    long sent = 0, pdusSent = 0, failed = 0;
    for (long k = 0; k < periods; ++k) {
        const size_t round = static_cast<size_t>(k) % rounds;
        const int slots = burst ? 1 : kSlotsPerPeriod;
        for (int slot = 0; slot < slots; ++slot) {
            const auto due = start + std::chrono::duration_cast<Clock::duration>(period * (k + double(slot) / slots));
            std::this_thread::sleep_until(due);
            const size_t from = perRound * static_cast<size_t>(slot) / static_cast<size_t>(slots);
            const size_t to = perRound * static_cast<size_t>(slot + 1) / static_cast<size_t>(slots);
            for (size_t d = from; d < to; ++d) {
                size_t size = 0;
                const size_t first = d * static_cast<size_t>(bundle);
                const size_t last = std::min(first + static_cast<size_t>(bundle), static_cast<size_t>(entities));
                for (size_t i = first; i < last; ++i) {
                    const Pdu& p = pdus[round * static_cast<size_t>(entities) + i];
                    std::memcpy(datagram.data() + size, data.data() + p.offset, p.length);
                    size += p.length;
                }
                if (socket.sendTo(group, port, datagram.data(), size) != static_cast<int>(size)) {
                    ++failed;
                    continue;
                }
                ++sent;
                pdusSent += static_cast<long>(last - first);
                if (k == 0) {
                    const long long now =
                        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
                    for (size_t i = first; i < last; ++i)
                        firstSend[i] = now;
                }
            }
        }
    }
    const double span = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("sent %ld datagrams (%ld PDUs) in %.3f s, %ld failed\n", sent, pdusSent, span, failed);

    // Written whole, then renamed: the reader never sees half a file.
    const std::string temporary = std::string(sendsPath) + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "w");
    if (!f)
        return 1;
    for (size_t i = 0; i < firstSend.size(); ++i)
        std::fprintf(f, "%d %lld\n", pdus[i].entity, firstSend[i]);
    std::fclose(f);
    return std::rename(temporary.c_str(), sendsPath) == 0 ? 0 : 1;
}
