/*
 * Checks screen capture, BMP writing and the clipboard from outside, with ImageMagick, xclip and
 * the raw bytes of the files as judges. The fixture starts a private X server, makes it the
 * process's DISPLAY and paints known boxes on its root window; the code under test then finds that
 * server through DISPLAY alone. The depth test builds its bitmap in memory and needs no server,
 * and the final test takes DISPLAY away altogether.
 */
#include "desktop/Clipboard.h"
#include "desktop/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <unistd.h>

#include "desktop/tests/TestDisplay.h"

namespace {

// Runs a shell command and returns its output unchanged. The exit status is dropped, so a failing
// tool shows up as its message in place of the expected text. Standard error is merged in because
// compare prints its metric there.
std::string run(const std::string& command)
{
    std::string out;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return "<popen failed>";
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

// A file that cannot be opened gives an empty vector, so callers assert the size before they
// index.
std::vector<unsigned char> bytesOf(const std::string& path)
{
    std::vector<unsigned char> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return out;
    // An int, so that a 0xFF byte stays distinct from EOF.
    int c;
    while ((c = std::getc(f)) != EOF)
        out.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return out;
}

// Reads four bytes, lowest first; b must reach at least to at + 3. The top byte is widened to
// unsigned before its shift, since 0x80 or more shifted by 24 does not fit a signed int.
std::uint32_t le32(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// An X server of the test's own (other tests share the default one), painted with known
// rectangles on its root window.
class Desktop : public ::testing::Test {
protected:
    // The boxes and the expected sizes below are worked out for this screen: the right-hand box
    // starts at 280 = 320 - 40.
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("orv_desktop_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // -noreset: the screen survives the painting client leaving.
        server = std::make_unique<xtest::PrivateXServer>(kWidth, kHeight);
        // A failure here leaves SetUp before DISPLAY is changed; googletest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(server->ok()) << server->failure();
        display = server->display();
        server->use();
        paintRoot();
    }

    void TearDown() override
    {
        // Released while the server is still up. Resetting the server afterwards also puts back
        // the DISPLAY that use() replaced.
        clipboardRelease();
        server.reset();
        std::filesystem::remove_all(dir);
    }

    void paintRoot()
    {
        Display* d = XOpenDisplay(display.c_str());
        ASSERT_NE(d, nullptr);
        Window root = DefaultRootWindow(d);
        GC gc = XCreateGC(d, root, 0, nullptr);
        // Without this mode, drawing on the root would be clipped where child windows cover it.
        XSetSubwindowMode(d, gc, IncludeInferiors);
        struct Box {
            unsigned long colour;
            int x, y, w, h;
        };
        // The background comes first, as later boxes paint over earlier ones. The corners differ
        // in colour, so a flipped image or swapped channels cannot pass; the last box ends exactly
        // at the screen's corner (281 + 39 = 320, 211 + 29 = 240).
        for (const Box& b : std::vector<Box>{{0x204060, 0, 0, kWidth, kHeight},
                                             {0xFF0000, 0, 0, 40, 30},
                                             {0x00FF00, 280, 0, 40, 30},
                                             {0x0000FF, 0, 210, 40, 30},
                                             {0xFFFFFF, 150, 100, 7, 5},
                                             {0x123456, 281, 211, 39, 29}}) {
            XSetForeground(d, gc, b.colour);
            XFillRectangle(d, root, gc, b.x, b.y, b.w, b.h);
        }
        XFreeGC(d, gc);
        // Waits until the server has carried out the fills, so a capture over another connection
        // sees them.
        XSync(d, False);
        XCloseDisplay(d);
    }

    // Pixels that differ between our file and ImageMagick's own grab of the root.
    std::string differences(const std::string& bmp, const std::string& crop)
    {
        std::string png = (dir / "root.png").string();
        run("import -window root " + crop + " " + png);
        // The AE metric counts differing pixels, so "0" means identical images; null: discards the
        // difference picture.
        return run("compare -metric AE " + bmp + " " + png + " null:");
    }

    std::filesystem::path dir;
    std::string display;
    std::unique_ptr<xtest::PrivateXServer> server;
};

TEST_F(Desktop, CaptureScreenMatchesTheRoot)
{
    std::string bmp = (dir / "screen.bmp").string();
    ASSERT_EQ(captureScreen(bmp.c_str()), 1);
    EXPECT_EQ(run("identify -format '%w %h' " + bmp), "320 240");
    std::vector<unsigned char> b = bytesOf(bmp);
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 10), 54u) << "no colour table at 24/32 bits";
    EXPECT_EQ(le32(b, 2), b.size());
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(b[28], 32) << "bits per pixel of a depth-24 screen";
    // 307200 bytes: four-byte pixels need no row padding.
    EXPECT_EQ(le32(b, 34), 320u * 240u * 4u);
    // Bottom row first: the file's first pixel is the bottom-left blue box.
    EXPECT_EQ(b[54], 0xFF);
    // Bytes are stored blue, green, red, so 0x0000FF begins with FF.
    EXPECT_EQ(b[55], 0x00);
    EXPECT_EQ(b[56], 0x00);
    EXPECT_EQ(differences(bmp, ""), "0");
}

TEST_F(Desktop, CaptureRectWithCornersReversed)
{
    std::string bmp = (dir / "rect.bmp").string();
    // The second corner is exclusive: 300 - 10 = 290 columns and 200 - 20 = 180 rows, starting at
    // (10, 20).
    ASSERT_EQ(captureScreenRect(300, 200, 10, 20, bmp.c_str()), 1);
    EXPECT_EQ(run("identify -format '%w %h' " + bmp), "290 180");
    EXPECT_EQ(differences(bmp, "-crop 290x180+10+20 +repage"), "0");

    std::string edge = (dir / "edge.bmp").string();
    // Only 20 of the 50 columns and 20 of the 30 rows lie on the screen.
    ASSERT_EQ(captureScreenRect(300, 220, 350, 250, edge.c_str()), 1);
    EXPECT_EQ(run("identify -format '%w %h' " + edge), "50 30");
    std::vector<unsigned char> b = bytesOf(edge);
    ASSERT_EQ(b.size(), 54u + 50u * 30u * 4u);
    // The top row is the last in the file, row 29; column 49 is x = 349.
    size_t topRight = 54 + (29u * 50u + 49u) * 4;  // off the screen: black
    EXPECT_EQ(b[topRight] | b[topRight + 1] | b[topRight + 2], 0);
    size_t topLeft = 54 + (29u * 50u) * 4;  // (300, 220): the 0x123456 box
    EXPECT_EQ(b[topLeft], 0x56);
    EXPECT_EQ(b[topLeft + 1], 0x34);
    EXPECT_EQ(b[topLeft + 2], 0x12);

    EXPECT_EQ(captureScreenRect(5, 5, 5, 9, (dir / "empty.bmp").string().c_str()), 0);
    // The width would be 4294967295, which overflows an int, so the call must refuse it.
    EXPECT_EQ(captureScreenRect(-2147483647 - 1, 0, 2147483647, 10, edge.c_str()), 0);
    EXPECT_EQ(captureScreenRect(2147483600, 0, 2147483647, 10, edge.c_str()), 1) << "all off the screen: black";
    EXPECT_EQ(captureScreen((dir / "no/such/dir.bmp").string().c_str()), 0);
}

TEST_F(Desktop, ClipboardIsServedUntilAnotherOwnerTakesIt)
{
    ASSERT_EQ(copyToClipboard("first text"), 1);
    ASSERT_EQ(copyToClipboard("hello clipboard 1"), 1);
    EXPECT_EQ(run("xclip -o -selection clipboard"), "hello clipboard 1");
    EXPECT_EQ(run("xclip -o -selection clipboard -t UTF8_STRING"), "hello clipboard 1");
    std::string targets = run("xclip -o -selection clipboard -t TARGETS");
    EXPECT_NE(targets.find("UTF8_STRING"), std::string::npos) << targets;
    EXPECT_NE(targets.find("STRING"), std::string::npos) << targets;
    // The input xclip stays in the background to serve the selection. Its output goes to /dev/null
    // because holding the pipe open would keep run() reading.
    run("printf other | xclip -i -loops 1 -selection clipboard >/dev/null");
    EXPECT_EQ(run("xclip -o -selection clipboard"), "other");
}

TEST_F(Desktop, ServerGoingAwayWhileServingEndsOnlyTheServing)
{
    ASSERT_EQ(copyToClipboard("kept until the server goes"), 1);
    // DISPLAY still names the stopped server, so the calls below try to connect and must answer 0.
    server->stop();
    clipboardRelease();  // the program goes on
    EXPECT_EQ(captureScreen((dir / "gone.bmp").string().c_str()), 0);
    EXPECT_EQ(copyToClipboard("x"), 0);
}

TEST(BitmapFile, DepthsBelowAndAtTwentyFour)
{
    const std::string base =
        (std::filesystem::temp_directory_path() / ("orv_bmp_" + std::to_string(::getpid()))).string();
    CapturedBitmap bitmap;
    bitmap.width = 3;
    bitmap.height = 2;
    bitmap.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    struct Row {
        int bitsPerPixel;
        std::uint32_t offset;
        std::uint32_t rowBytes;
        int bitCount;
    };
    // Rows are padded to four bytes: three pixels take 9 bytes at 24 bits, stored as 12, and 6 at
    // 16 bits, stored as 8. Depth 15 is written as 16, and both carry 65536 table entries of four
    // bytes before the pixels.
    for (const Row& r : std::vector<Row>{
             {24, 54, 12, 24}, {32, 54, 12, 32}, {16, 54 + 65536 * 4, 8, 16}, {15, 54 + 65536 * 4, 8, 16}}) {
        bitmap.bitsPerPixel = r.bitsPerPixel;
        const std::string path = base + "_" + std::to_string(r.bitsPerPixel) + ".bmp";
        writeBitmapFile(path.c_str(), bitmap);
        std::vector<unsigned char> b = bytesOf(path);
        ASSERT_EQ(b.size(), r.offset + 2 * r.rowBytes) << r.bitsPerPixel;
        EXPECT_EQ(le32(b, 10), r.offset);
        EXPECT_EQ(b[28], r.bitCount);
        EXPECT_EQ(le32(b, 34), 2 * r.rowBytes) << "image size";
        EXPECT_EQ(le32(b, 46), r.offset == 54 ? 0u : 65536u) << "colours used";
        // The bottom row comes first: white, black, grey.
        if (r.bitCount == 24) {
            // Nine bytes of pixels, then three of padding.
            EXPECT_EQ(std::vector<unsigned char>(b.begin() + 54, b.begin() + 66),
                      (std::vector<unsigned char>{255, 255, 255, 0, 0, 0, 128, 128, 128, 0, 0, 0}));
        }
        if (r.bitCount == 16) {
            // White has five bits set per channel with the top bit clear.
            EXPECT_EQ(b[r.offset] | b[r.offset + 1] << 8, 0x7FFF);
        }
        std::remove(path.c_str());
    }
}

TEST(DesktopWithoutDisplay, AnswersZero)
{
    ::unsetenv("DISPLAY");
    std::string bmp =
        (std::filesystem::temp_directory_path() / ("orv_nodisplay_" + std::to_string(::getpid()) + ".bmp")).string();
    EXPECT_EQ(captureScreen(bmp.c_str()), 0);
    EXPECT_EQ(captureScreenRect(0, 0, 10, 10, bmp.c_str()), 0);
    EXPECT_EQ(copyToClipboard("x"), 0);
    // The failed captures must not leave even an empty file.
    EXPECT_FALSE(std::filesystem::exists(bmp));
}

}  // namespace
