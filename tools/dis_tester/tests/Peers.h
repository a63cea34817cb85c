/*
 * Turns a raw datagram into key/value text by way of external programs. The bytes go to a
 * temporary file, a shell command decodes it, and its output is cut into pairs at the equals sign.
 * The tshark path first wraps the bytes in a capture frame and flattens the JSON with jq; the
 * open-dis path hands them over bare and groups the pairs by PDU. A failing command is recorded
 * with EXPECT and does not stop the caller, who gets whatever was parsed and must check sizes
 * before indexing.
 */
#pragma once
// The two reference decoders a datagram is checked with: tshark (first PDU, from a
// pcap written here) and the JavaScript reference library (every PDU, split by length),
// run through the node script of the codec's tests. A missing peer fails the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace peers {

using Lines = std::vector<std::pair<std::string, std::string>>;

// Only the command's standard output is collected, so callers redirect stderr themselves when they
// want its messages. The status is the one pclose returns, 0 for a command that exited with
// success, or -1 when no pipe could be opened.
inline std::string run(const std::string& cmd, int& status)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    status = pclose(p);
    return out;
}

// Lines without an equals sign are dropped, repeated keys are kept in order, and only the first
// sign splits: "a=b=c" gives "a" and "b=c". A last line without a newline still counts.
inline Lines parse(const std::string& text)
{
    Lines out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            out.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }
    return out;
}

// The process id keeps test processes running at the same time off each other's files; within one
// process the same tag gives the same path.
inline std::filesystem::path temp(const std::string& tag)
{
    return std::filesystem::temp_directory_path() / ("dis_tester_" + std::to_string(getpid()) + "_" + tag);
}

// One Ethernet/IPv4/UDP frame to 239.1.2.3:3000 carrying `payload`.
inline void writePcap(const std::filesystem::path& path, const std::vector<char>& payload)
{
    std::vector<unsigned char> f;
    auto le32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // Network headers are big-endian, unlike the capture file's own headers, which le32 writes.
    // For a 496-byte payload the IP length is 524, written as 2, 12.
    auto be16 = [&](std::size_t v) {
        f.push_back(static_cast<unsigned char>(v >> 8));
        f.push_back(static_cast<unsigned char>(v));
    };
    le32(0xa1b2c3d4);
    f.insert(f.end(), {2, 0, 4, 0});
    le32(0);
    le32(0);
    le32(65535);
    le32(1);
    // Ethernet, IPv4 and UDP headers take 14, 20 and 8 bytes. The record header repeats the sum as
    // captured and original length, because nothing is cut off.
    const std::size_t frameSize = 14 + 20 + 8 + payload.size();
    le32(1);
    le32(0);
    le32(static_cast<std::uint32_t>(frameSize));
    le32(static_cast<std::uint32_t>(frameSize));
    // The last two bytes already belong to the IPv4 header, whose total length follows.
    f.insert(f.end(), {0x01, 0x00, 0x5e, 0x01, 0x02, 0x03, 0x02, 0, 0, 0, 0, 0x01, 0x08, 0x00, 0x45, 0});
    be16(20 + 8 + payload.size());
    f.insert(f.end(), {0, 0, 0, 0, 1, 17, 0, 0, 127, 0, 0, 1, 239, 1, 2, 3});
    be16(3000);
    be16(3000);
    be16(8 + payload.size());
    // A zero UDP checksum means none was computed, which IPv4 permits.
    be16(0);
    f.insert(f.end(), payload.begin(), payload.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
}

// tshark's fields of the first PDU, in document order, as "key=value".
inline Lines tshark(const std::vector<char>& datagram)
{
    const auto pcap = temp("frame.pcap"), json = temp("frame.json"), program = temp("flatten.jq");
    writePcap(pcap, datagram);
    // Each scalar is printed under the last string in its path. Array indices are numbers and are
    // skipped, so the values of a repeated field come out as several lines with the same key.
    std::ofstream(program) << R"JQ(.[0]._source.layers.dis | paths(scalars) as $p
  | "\($p | map(select(type == "string")) | last)=\(getpath($p))")JQ";
    int status = 0;
    // The order of the redirections matters: stderr goes to the pipe first, then stdout to the
    // file, so out holds only messages and the JSON stays unmixed.
    std::string out =
        run("tshark -r '" + pcap.string() + "' -T json --no-duplicate-keys 2>&1 > '" + json.string() + "'", status);
    std::filesystem::remove(pcap);
    EXPECT_EQ(status, 0) << "tshark (package tshark) is needed: " << out;
    out = run("jq -r -f '" + program.string() + "' '" + json.string() + "' 2>&1", status);
    std::filesystem::remove(json);
    std::filesystem::remove(program);
    EXPECT_EQ(status, 0) << out;
    return parse(out);
}

// The reference library's fields of every PDU, and its re-encoding ("reencode", hex).
inline std::vector<std::map<std::string, std::string>> openDis(const std::vector<char>& datagram)
{
    const auto bin = temp("datagram.bin");
    std::ofstream(bin, std::ios::binary).write(datagram.data(), static_cast<std::streamsize>(datagram.size()));
    int status = 0;
    const std::string out =
        run("node '" ORV_TESTS_DIR "/../../../platform/dis6/tests/dis_peer.js' '" + bin.string() + "' 2>&1", status);
    std::filesystem::remove(bin);
    EXPECT_EQ(status, 0) << "node and open-dis (npm ci in the codec's tests folder) are needed: " << out;
    std::vector<std::map<std::string, std::string>> pdus;
    // A "pdu" line opens a new map and the pairs after it go there; pairs before the first one are
    // dropped. A key repeated within a PDU keeps its last value.
    for (auto& [k, v] : parse(out)) {
        if (k == "pdu")
            pdus.emplace_back();
        else if (!pdus.empty())
            pdus.back()[k] = v;
    }
    return pdus;
}

inline std::string hex(const char* p, std::size_t n)
{
    static const char* d = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        // Without the cast a byte above 127 could be negative where char is signed, and the shift
        // would give a negative index. 0x9c becomes "9c".
        const auto c = static_cast<unsigned char>(p[i]);
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

}  // namespace peers
