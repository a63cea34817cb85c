#!/usr/bin/env python3
"""Reads a libpcap capture of UDP datagrams on their own, apart from the codec under
test, and prints one line per datagram and one per PDU in it:

  datagram <index> <destination port> <payload bytes> <payload hex, 64 bytes at most>
  pdu <index> <type> <length> <site> <application> <entity> <receiver site> <application> <entity>

PDUs are split by the length at byte 8; the first entity identifier is the one at byte
12, the second the one at byte 18 (a Create or Remove Entity PDU's receiver).
Usage: capture_pdus.py <capture.pcap> [DIS port]
"""
import struct
import sys

# Link-layer header lengths by link type: Ethernet, Linux cooked v1 and v2.
LINK_HEADERS = {1: 14, 113: 16, 276: 20}


def datagrams(path):
    with open(path, "rb") as f:
        data = f.read()
    magic = struct.unpack_from("<I", data, 0)[0]
    if magic in (0xA1B2C3D4, 0xA1B23C4D):
        order = "<"
    elif magic in (0xD4C3B2A1, 0x4D3CB2A1):
        order = ">"
    else:
        sys.exit("not a libpcap capture")
    link = struct.unpack_from(order + "I", data, 20)[0]
    if link not in LINK_HEADERS:
        sys.exit("link type %d unknown" % link)
    pos = 24
    while pos + 16 <= len(data):
        captured = struct.unpack_from(order + "I", data, pos + 8)[0]
        frame = data[pos + 16 : pos + 16 + captured]
        pos += 16 + captured
        ip = frame[LINK_HEADERS[link] :]
        if len(ip) < 20 or ip[0] >> 4 != 4 or ip[9] != 17:
            continue
        udp = ip[(ip[0] & 15) * 4 :]
        if len(udp) < 8:
            continue
        port, length = struct.unpack_from(">HH", udp, 2)
        yield port, udp[8:length]


def main():
    dis_port = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    for index, (port, payload) in enumerate(datagrams(sys.argv[1])):
        print("datagram %d %d %d %s" % (index, port, len(payload), payload[:64].hex()))
        if port != dis_port:
            continue
        at = 0
        while at + 12 <= len(payload):
            pdu_type = payload[at + 2]
            length = struct.unpack_from(">H", payload, at + 8)[0]
            if length < 12 or at + length > len(payload):
                print("bad %d %d" % (index, at))
                break
            first = struct.unpack_from(">HHH", payload, at + 12) if length >= 18 else (0, 0, 0)
            second = struct.unpack_from(">HHH", payload, at + 18) if length >= 24 else (0, 0, 0)
            print("pdu %d %d %d %d %d %d %d %d %d" % ((index, pdu_type, length) + first + second))
            at += length


if __name__ == "__main__":
    main()
