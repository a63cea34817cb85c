#pragma once
// The blocking HTTP/1.0 download that fills the tile cache: one request per missing
// tile, the answer read until the server closes, the body stored only when it is a tile.
#include <cstddef>
#include <string>
#include <string_view>

class BsdSocket;

class TileHttp {
public:
    // Process-wide settings of the tile server. With no host (the default unless
    // ORVIST_TILE_HOST names one) nothing is ever sent.
    struct Settings {
        std::string host;
        int port = 80;
        int connectTimeoutMs = 10000;
        int receiveTimeoutMs = 10000;
    };
    static Settings& settings();

    // Bodies of exactly this size are the service's answer for a tile it does not have.
    static constexpr std::size_t kMissingTileSize = 1033;
    // An answer beyond this is no tile, whatever it says.
    static constexpr std::size_t kMaxAnswer = 64u << 20;

    // Host, path (query included) and the file name after the path's last '/'.
    static void splitUrl(std::string_view url, std::string& host, std::string& path, std::string& file);
    // Offset just after the blank line that ends the header, or -1.
    static long headerEnd(std::string_view bytes);
    // The whole answer of a server as received: 1 and `body` set when it is a tile (status
    // "HTTP/1.x 200", complete by its Content-Length, not the missing-tile size), else 0
    // with the reason in `why`.
    static int readAnswer(std::string_view answer, std::string_view& body, std::string& why);
    // Opens a TCP connection within the connect time-out; false (the socket closed,
    // descriptor -1) on failure.
    static bool connect(BsdSocket& socket, const std::string& host, int port, std::string& why);
    // Fetches the URL and stores the body at `path` through a temporary file renamed into
    // place. 1 when a tile was stored; 0 with the reason in `why` otherwise, nothing
    // written.
    static int download(const std::string& url, const std::string& path, std::string& why);
    // The text with everything but unreserved URL characters as %XX.
    static std::string percentEncode(std::string_view text);
};
