#include "terrain/TileHttp.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "foundation/LeField.h"
#include "net/BsdSocket.h"
#include "net/HostLookup.h"

namespace {

bool startsWith(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The value of Content-Length in the header: -1 when absent, -2 when it does not read.
long long contentLength(std::string_view header)
{
    constexpr std::string_view name = "content-length:";
    std::size_t at = header.find('\n');
    while (at != std::string_view::npos) {
        const std::string_view line = header.substr(at + 1, header.find('\n', at + 1) - (at + 1));
        if (line.size() >= name.size() && equalsNoCase(line.substr(0, name.size()), name)) {
            std::size_t i = name.size();
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            long long value = 0;
            std::size_t digits = 0;
            for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i, ++digits) {
                if (value > (1LL << 40))
                    return -2;
                value = value * 10 + (line[i] - '0');
            }
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
            return digits && i == line.size() ? value : -2;
        }
        at = header.find('\n', at + 1);
    }
    return -1;
}

std::string defaultHost()
{
    const char* host = std::getenv("ORVIST_TILE_HOST");
    return host ? host : "";
}

}  // namespace

TileHttp::Settings& TileHttp::settings()
{
    static Settings s{defaultHost()};
    return s;
}

void TileHttp::splitUrl(std::string_view url, std::string& host, std::string& path, std::string& file)
{
    if (startsWith(url, "http://"))
        url.remove_prefix(7);
    if (startsWith(url, "https://"))
        url.remove_prefix(8);
    const std::size_t slash = url.find('/');
    if (slash == std::string_view::npos) {
        host = url;
        path = "/";
        file.clear();
        return;
    }
    host = url.substr(0, slash);
    path = url.substr(slash);
    file = path.substr(path.rfind('/') + 1);
}

long TileHttp::headerEnd(std::string_view bytes)
{
    std::size_t at = bytes.find("\r\n\r\n");
    if (at == std::string_view::npos)
        at = bytes.find("\n\r\n\r");
    return at == std::string_view::npos ? -1 : static_cast<long>(at + 4);
}

int TileHttp::readAnswer(std::string_view answer, std::string_view& body, std::string& why)
{
    body = {};
    if (answer.empty()) {
        why = "no answer";
        return 0;
    }
    const long end = headerEnd(answer);
    if (end < 0) {
        why = "no end of the header";
        return 0;
    }
    const std::string_view header = answer.substr(0, static_cast<std::size_t>(end));
    // "HTTP/1.0 200" or "HTTP/1.1 200", then a blank or the line end.
    if (!startsWith(header, "HTTP/1.") || header.size() < 12 || !std::isdigit(static_cast<unsigned char>(header[7])) ||
        header.compare(8, 4, " 200") != 0 ||
        (header.size() > 12 && header[12] != ' ' && header[12] != '\r' && header[12] != '\n')) {
        const std::string_view status = header.substr(0, header.find_first_of("\r\n"));
        why = "answer \"" + std::string(status.substr(0, 64)) + "\"";
        return 0;
    }
    std::string_view rest = answer.substr(std::min(static_cast<std::size_t>(end), answer.size()));
    const long long length = contentLength(header);
    if (length == -2) {
        why = "unreadable Content-Length";
        return 0;
    }
    if (length >= 0) {
        if (static_cast<unsigned long long>(length) > rest.size()) {
            why = "body of " + std::to_string(rest.size()) + " of " + std::to_string(length) + " bytes";
            return 0;
        }
        rest = rest.substr(0, static_cast<std::size_t>(length));
    }
    if (rest.size() == kMissingTileSize) {
        why = "no such tile";
        return 0;
    }
    body = rest;
    return 1;
}

bool TileHttp::connect(BsdSocket& socket, const std::string& host, int port, std::string& why)
{
    std::uint32_t address = 0;
    if (host.empty() || !HostLookup::firstIPv4(host.c_str(), address)) {
        why = "unknown host";
        return false;
    }
    std::uint8_t bytes[4];
    be::put<std::uint32_t>(bytes, 0, address);  // the octets in network order
    if (!socket.create(BsdSocket::Kind::Stream)) {
        why = "no socket";
        return false;
    }
    BsdSocket::Connect state = socket.connect(bytes, static_cast<std::uint16_t>(port));
    while (state == BsdSocket::Connect::Pending) {
        if (!socket.waitReady(true, settings().connectTimeoutMs)) {
            why = "no connection within the time-out";
            socket.close();
            return false;
        }
        state = socket.connect(bytes, static_cast<std::uint16_t>(port));
    }
    if (state == BsdSocket::Connect::Failed) {
        why = "no connection";
        socket.close();
        return false;
    }
    return true;
}

int TileHttp::download(const std::string& url, const std::string& path, std::string& why)
{
    std::string host, target, file;
    splitUrl(url, host, target, file);
    if (host.empty()) {
        why = "no tile server";
        return 0;
    }
    BsdSocket socket;
    if (!connect(socket, host, settings().port, why))
        return 0;
    const std::string request = "GET " + target + " HTTP/1.0\r\nHost: " + host + "\r\n\r\n";
    for (std::size_t sent = 0; sent < request.size();) {
        const long n = socket.send(request.data() + sent, request.size() - sent);
        if (n < 0 && socket.wouldBlock() && socket.waitReady(true, settings().receiveTimeoutMs))
            continue;
        if (n <= 0) {
            why = "request not sent";
            return 0;
        }
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char block[512];
    for (;;) {
        const long n = socket.receive(block, sizeof block);
        if (n > 0) {
            answer.append(block, static_cast<std::size_t>(n));
            if (answer.size() > kMaxAnswer) {
                why = "answer too long";
                return 0;
            }
            continue;
        }
        if (n == 0)
            break;
        if (!socket.wouldBlock()) {
            why = "connection broken";
            return 0;
        }
        if (!socket.waitReady(false, settings().receiveTimeoutMs)) {
            why = "no answer within the time-out";
            return 0;
        }
    }
    socket.close();
    std::string_view body;
    if (!readAnswer(answer, body, why))
        return 0;
    // Stored whole or not at all: a later run must never find half a tile.
    const std::string part = path + ".part";
    FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) {
        why = "cache file not writable";
        return 0;
    }
    const bool written = std::fwrite(body.data(), 1, body.size(), out) == body.size();
    if (std::fclose(out) != 0 || !written || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        why = "cache file not written";
        return 0;
    }
    return 1;
}

std::string TileHttp::percentEncode(std::string_view text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool unreserved = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}
