#pragma once
// A capture of the loopback by tshark that a test starts and stops on what the capture
// has read, not on what tshark says. tshark announces its capture before the capture
// takes packets, and the capture library hands packets over in blocks, on a timer: a
// capture interrupted right after a program's last datagrams (the removals it sends as
// it ends) loses them, the more so on a loaded machine. So the start sends probes until
// the capture has read one, the stop sends a marker behind the last datagrams and waits
// until the capture has read it; the file then holds all that came between, and neither
// the probes nor the marker are left in it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"

namespace proctest {

class PacketCapture {
public:
    // The ports on 127.0.0.1 that the probes and the marker go to; no test program uses them.
    static constexpr int kProbePort = 9, kMarkerPort = 13;

    // Captures what `filter` takes on lo into `pcap` (in `format`, tshark's -F).
    PacketCapture(const std::string& pcap, const std::string& filter, const std::string& format = "pcapng")
        : pcap_(pcap), raw_(pcap + ".raw"), seen_(fresh(pcap + ".seen")), format_(format),
          tshark_("tshark",
                  {"-i", "lo", "-f", "(" + filter + ") or " + ownPorts("udp dst port ", " or "), "-w", raw_,
                   // Each packet's destination port, written as it is read: a probe's or
                   // the marker's line tells that the capture has come that far.
                   "-P", "-l", "-T", "fields", "-e", "udp.dstport"},
                  tool(withOutFile(seen_)))
    {}

    // Waits until the capture has read a probe: what is sent from then on is captured.
    // A probe sent before the capture took packets is lost, so another follows each
    // `every` until one is read.
    bool ready(std::chrono::milliseconds every = std::chrono::milliseconds(500))
    {
        const auto end = Clock::now() + kHangBound;
        while (Clock::now() < end) {
            if (!send(kProbePort))
                return false;
            if (pollUntil([&] { return read(kProbePort) || !tshark_.running(); }, every))
                return read(kProbePort);
        }
        return false;
    }

    // Sends the marker, waits until the capture has read it, stops the capture and writes
    // the file without the probes and the marker; "" or what went wrong.
    std::string finish()
    {
        if (!send(kMarkerPort))
            return "the marker was not sent";
        pollUntil([&] { return read(kMarkerPort) || !tshark_.running(); });
        const bool marked = read(kMarkerPort);
        const int status = tshark_.stop(SIGINT);
        if (!marked || status != 0)
            return "the capture did not read its marker: " + tshark_.report();
        const std::string keep = "tshark -r '" + raw_ + "' -Y '!(" + ownPorts("udp.dstport == ", " || ") + ")' -F " +
                                 format_ + " -w '" + pcap_ + "' 2>&1";
        if (std::system(keep.c_str()) != 0)
            return "tshark could not write " + pcap_ + " without its probes and marker";
        return "";
    }

    std::string report() const { return tshark_.report(); }

private:
    // The name of a file that is not there: an earlier capture's lines are not this one's.
    static std::string fresh(const std::string& file)
    {
        std::remove(file.c_str());
        return file;
    }
    static std::string ownPorts(const std::string& each, const std::string& joint)
    {
        return each + std::to_string(kProbePort) + joint + each + std::to_string(kMarkerPort);
    }
    static bool send(int port)
    {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        if (s < 0)
            return false;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const char mark = 'm';
        const bool sent = sendto(s, &mark, 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 1;
        close(s);
        return sent;
    }
    // The capture has read a datagram to `port`.
    bool read(int port) const
    {
        const std::string text = "\n" + orvtest::readFile(seen_);
        return text.find("\n" + std::to_string(port) + "\n") != std::string::npos;
    }
    static Options withOutFile(const std::string& file)
    {
        Options o;
        o.outFile = file;
        return o;
    }

    std::string pcap_, raw_, seen_, format_;
    TestProgram tshark_;
};

}  // namespace proctest
