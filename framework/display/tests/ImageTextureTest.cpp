/*
 * Loads image files into OpenGL textures and compares what the driver holds with the decoded
 * pixels. The tests share one SDL window and its context, opened by the first SetUp that succeeds.
 * readBack binds a texture and leaves it bound, and param and levelWidth then ask about that
 * binding, so it has to be called first. The TGA tests cover new textures, caller-made names and
 * updates in place; the others cover bottom-up rows, reported sizes and files that don't exist.
 */
#include "display/ImageTexture.h"
#include "display/TgaImageTexture.h"
#include "foundation/TgaImage.h"

#include "foundation/tests/PeerTool.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The image files are the foundation's fixtures, which its decoder tests read too.
std::string fixture(const std::string& name) { return std::string(ORV_FOUNDATION_FIXTURES_DIR) + "/" + name; }

// One SDL window with a GL context under Xvfb for the test process. It is
// never closed: closing unloads the driver, whose allocations would then show
// up as leaks of an unknown module.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set only after both SDL calls have worked, so a failed start is tried again by the next
        // test instead of being taken for a context.
        static bool ready = false;
        if (!ready) {
            // Only a real X display will do; no fall-back to a text-mode driver.
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
            ASSERT_NE(SDL_SetVideoMode(16, 16, 0, SDL_OPENGL), nullptr) << SDL_GetError();
            ready = true;
        }
        // Rows are read back without padding. An RGB row of 7 pixels has 21 bytes, and the default
        // alignment of 4 would make it 24, more than readBack's buffer has room for.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }

    // Pixels of a level; the test fails when its size is not w x h.
    static Bytes readBack(unsigned name, int w, int h, GLenum format, int level = 0)
    {
        // The binding stays in place after the return; param and levelWidth depend on it.
        glBindTexture(GL_TEXTURE_2D, name);
        GLint realW = 0, realH = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &realW);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &realH);
        EXPECT_EQ(realW, w);
        EXPECT_EQ(realH, h);
        // glGetTexImage writes as much as the real level holds, so a size other than the one asked
        // for must not reach the buffer below.
        if (realW != w || realH != h)
            return {};
        Bytes px(std::size_t(w) * h * (format == GL_RGB ? 3 : 4));
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    static GLint param(GLenum which)
    {
        GLint v = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, which, &v);
        return v;
    }
    // Answers 0 for a level that was never made, which is how the tests see that there are no
    // mipmaps. A texture 7 wide has 7 / 2 = 3 at level 1.
    static GLint levelWidth(int level)
    {
        GLint v = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &v);
        return v;
    }
};

TEST_F(GlTest, TgaUploadReadsBackWithItsFilters)
{
    struct Row {
        std::string file;
        int filter;
        GLint mag, min;
        bool mipmaps;
    };
    const std::vector<Row> rows = {
        {"tga_rgb24.tga", 0, GL_NEAREST, GL_NEAREST, false},
        {"tga_rgb24_rle.tga", 1, GL_LINEAR, GL_LINEAR, false},
        {"tga_rgba32.tga", 2, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, true},
        {"tga_rgba32_rle.tga", 3, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, true},
    };
    for (const Row& r : rows) {
        TgaImage img;
        unsigned name = 0;
        ASSERT_EQ(img.loadTexture(fixture(r.file).c_str(), &name, r.filter), 0) << r.file;
        ASSERT_NE(name, 0u) << r.file;
        const GLenum format = img.bytesPerPixel == 3 ? GL_RGB : GL_RGBA;
        EXPECT_EQ(readBack(name, 7, 5, format), Bytes(img.data, img.data + 7 * 5 * img.bytesPerPixel)) << r.file;
        GLint internal = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
        // Accepts the sized format or the plain component count, 3 or 4, as the internal format.
        EXPECT_TRUE(internal == (img.bytesPerPixel == 3 ? GL_RGB8 : GL_RGBA8) || internal == img.bytesPerPixel)
            << r.file;
        EXPECT_EQ(param(GL_TEXTURE_MAG_FILTER), r.mag) << r.file;
        EXPECT_EQ(param(GL_TEXTURE_MIN_FILTER), r.min) << r.file;
        // The mipmap filters need the lower levels, or the texture draws blank.
        EXPECT_EQ(levelWidth(1), r.mipmaps ? 3 : 0) << r.file;
        GLuint n = name;
        glDeleteTextures(1, &n);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, TgaIntoNamesAndUpdate)
{
    TgaImage empty;
    // An image with no pixels loaded gives name 0 and no texture.
    EXPECT_EQ(empty.createTexture(1), 0u);
    GLuint names[2];
    glGenTextures(2, names);
    TgaImage img;
    ASSERT_EQ(img.loadInto(fixture("tga_rgba32.tga").c_str(), names[0], 1), 0);
    const Bytes first(img.data, img.data + 7 * 5 * 4);
    EXPECT_EQ(readBack(names[0], 7, 5, GL_RGBA), first);

    // Replace the whole image from another one of the same size.
    TgaImage other;
    ASSERT_EQ(other.load(fixture("tga_rgba32_rle.tga").c_str()), 0);
    for (int i = 0; i < 7 * 5 * 4; ++i)
        other.data[i] = static_cast<unsigned char>(255 - other.data[i]);
    // The bytes were inverted after loading, so the check can only pass if the pixels in memory
    // are uploaded, not those of the file.
    updateImage(&other, names[0]);
    EXPECT_EQ(readBack(names[0], 7, 5, GL_RGBA), Bytes(other.data, other.data + 7 * 5 * 4));

    // An RGB image of odd width replaced in place reads only its own bytes.
    TgaImage rgb;
    ASSERT_EQ(rgb.load(fixture("tga_rgb24.tga").c_str()), 0);
    // Creates the storage first; updateImage then replaces the pixels of a texture that already
    // has this size.
    uploadImage(&rgb, names[1]);
    // The 105 bytes are all different, so a row read from the wrong place shows up. With padding
    // to 4 each row would start 3 bytes too late.
    for (int i = 0; i < 7 * 5 * 3; ++i)
        rgb.data[i] = static_cast<unsigned char>(i);
    updateImage(&rgb, names[1]);
    EXPECT_EQ(readBack(names[1], 7, 5, GL_RGB), Bytes(rgb.data, rgb.data + 7 * 5 * 3));

    unsigned fromBytes = 0;
    const std::vector<std::uint8_t> file = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 0x80, 1, 2, 3};
    ASSERT_EQ(img.decodeTexture(file, &fromBytes, 0), 0);
    EXPECT_EQ(readBack(fromBytes, 1, 1, GL_RGB), (Bytes{3, 2, 1}));
    // Two bytes are too few for a TGA header, and the answer is an error code instead of 0.
    EXPECT_EQ(img.decodeInto(std::vector<std::uint8_t>{1, 2}, names[1], 0), 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, ImageTextureIsBottomUpRgba)
{
    const std::string path = fixture("texture.png");
    // The expected pixels come from ImageMagick's convert, so the decoder is not compared with
    // itself.
    const std::string rgba = peer::run("convert '" + path + "' -depth 8 rgba:-");
    ASSERT_EQ(rgba.size(), 4u * 2 * 4);
    // A row has 4 x 4 = 16 bytes, so the second half of the 32 is the lower row. OpenGL counts
    // rows from the bottom and needs that one first.
    const Bytes want(rgba.begin() + 16, rgba.end());  // bottom row first
    Bytes top(rgba.begin(), rgba.begin() + 16);
    Bytes wantAll = want;
    wantAll.insert(wantAll.end(), top.begin(), top.end());
    for (int mipmaps : {0, 1}) {
        const unsigned name = imageTexture(path.c_str(), mipmaps);
        ASSERT_NE(name, 0u);
        EXPECT_EQ(readBack(name, 4, 2, GL_RGBA), wantAll) << "mipmaps " << mipmaps;
        EXPECT_EQ(levelWidth(1), mipmaps ? 2 : 0);
        // The flag changes only the filter for shrinking; enlarging is linear either way.
        EXPECT_EQ(param(GL_TEXTURE_MIN_FILTER), mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
        EXPECT_EQ(param(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    }
}

TEST_F(GlTest, ProbedTexturesAndMissingFiles)
{
    struct Row {
        std::string file;
        // The three loaders share one signature: they fill in the size and the name and return 1
        // on success.
        int (*load)(ImageSize*, const char*, unsigned*);
        int w, h;
    };
    const std::vector<Row> rows = {
        {"probe_exif.jpg", jpegTexture, 37, 21},
        {"probe.png", pngTexture, 29, 13},
        {"probe.gif", gifTexture, 19, 11},
    };
    for (const Row& r : rows) {
        ImageSize size;
        unsigned name = 0;
        EXPECT_EQ(r.load(&size, fixture(r.file).c_str(), &name), 1) << r.file;
        EXPECT_NE(name, 0u) << r.file;
        EXPECT_EQ(size.width, r.w) << r.file;
        EXPECT_EQ(size.height, r.h) << r.file;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        // The new texture is left bound, so a caller can go on setting its parameters.
        EXPECT_EQ(static_cast<unsigned>(bound), name) << r.file;
    }
    ::testing::internal::CaptureStdout();
    const unsigned none = imageTexture("/nonexistent/missing.png", 1);
    // The start values show what a failure touches: the name 99 must turn into 0, while 4 and 5
    // stay.
    ImageSize size{4, 5};
    unsigned name = 99;
    const int answer = pngTexture(&size, "/nonexistent/missing.png", &name);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(name, 0u);
    EXPECT_EQ(size.width, 4);  // a failed probe leaves the size as it was
    EXPECT_EQ(size.height, 5);
    const std::string line = "IMG_Load: Couldn't open /nonexistent/missing.png\n\n";
    // Two failed loads, so the message comes twice, once from each function.
    EXPECT_EQ(out, line + line);
}

}  // namespace
