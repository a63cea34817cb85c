// The view's texture loader on files that ImageMagick makes, in a GL context on Xvfb.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "display/testing/GlContext.h"

#include <GL/gl.h>
#include "display/GlWindowView.h"
#include "foundation/TextureRef.h"

namespace fs = std::filesystem;

namespace {

// Error output is merged into the result and the exit status is not looked at, so callers take an
// empty string to mean that a silent command worked.
std::string run(const std::string& command)
{
    std::string out;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return out;
    char buf[512];
    size_t n;
    // fread may return less than a full buffer and adds no terminator, so each piece is appended
    // by its count.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

class Textures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked before anything else, since the texture calls in the tests need a current GL
        // context.
        ASSERT_NE(testSurface(), nullptr) << "no GL window on the X display";
        // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
        char pattern[] = "/tmp/display_tex_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        old_ = fs::current_path();
        // Working inside the temporary folder lets the tests use bare file names, which the
        // loader's search in the current folder depends on.
        fs::current_path(dir_);
        // Red above, blue below: the first row of a texture must be blue.
        // ImageMagick writes TGA rows top first whatever it declares, so its TGA files
        // are made with the top-first flag set.
        ASSERT_EQ(run("convert -size 300x200 xc:red -fill blue -draw 'rectangle 0,100 299,199' base.png"), "");
    }
    void TearDown() override
    {
        // The process leaves the folder before it is removed.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static std::pair<int, int> identify(const std::string& file)
    {
        // If the output cannot be parsed, the size stays -1 x -1, which matches no loaded picture.
        int w = -1, h = -1;
        std::sscanf(run("identify -format '%w %h' '" + file + "'").c_str(), "%d %d", &w, &h);
        return {w, h};
    }
    // The first texel of level 0 (the image's bottom-left corner).
    static Rgb firstTexel(unsigned texture)
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
        // Rows are packed without padding, to fit a buffer of exactly width x height x 4 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // A texture without a size gives -1 for each colour, which fails the blue check in the
        // test.
        return px.empty() ? Rgb{-1, -1, -1} : Rgb{px[0], px[1], px[2]};
    }
    std::string dir_;
    fs::path old_;
    GlWindowView view{nullptr};
};

// A copy of a bottom-up BMP with its rows stored top-down (negative height).
void topDownCopy(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    auto le32 = [&](size_t at) { return int32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
    // BMP header fields, all little-endian: the start of the pixels at byte 10, the width at 18,
    // the height at 22 and the bits per pixel at 28.
    const int32_t offset = le32(10), width = le32(18), height = le32(22), bits = b[28] | b[29] << 8;
    // BMP rows are padded to a multiple of 4 bytes. At 24 bits, 300 pixels take 900 bytes and need
    // no padding, while 301 take 903 and are stored as 904.
    const size_t stride = (size_t(width) * size_t(bits) / 8 + 3) & ~size_t(3);
    // Everything before the pixels, including a palette if there is one, is kept as it is.
    std::vector<unsigned char> out(b.begin(), b.begin() + offset);
    // Rows are appended from the last to the first. Together with the negative height this
    // describes the same picture, so the loader must turn it back over.
    for (int32_t row = height - 1; row >= 0; --row)
        out.insert(out.end(), b.begin() + offset + long(stride) * row, b.begin() + offset + long(stride) * (row + 1));
    const int32_t negative = -height;
    std::memcpy(&out[22], &negative, 4);
    std::ofstream(to, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), long(out.size()));
}

TEST_F(Textures, EveryFormatLoadsWithItsSizeBottomRowFirst)
{
    ASSERT_EQ(run("convert base.png pic.jpg && convert base.png pic.gif && convert base.png BMP3:pic.bmp && "
                  "convert base.png -type TrueColor -orient TopLeft pic.tga && "
                  "convert base.png -type TrueColorAlpha -orient TopLeft -compress RLE rle.tga && "
                  "cp pic.tga a.tga.png && cp pic.jpg PHOTO.JPEG"),
              "");
    topDownCopy("pic.bmp", "top.bmp");
    for (const char* file :
         {"base.png", "pic.jpg", "pic.gif", "pic.bmp", "top.bmp", "pic.tga", "rle.tga", "a.tga.png", "PHOTO.JPEG"}) {
        SCOPED_TRACE(file);
        unsigned texture = 0;
        int w = 0, h = 0;
        ASSERT_TRUE(view.loadTextureFile(file, &texture, &w, &h));
        ASSERT_NE(texture, 0u);
        // The TGA named .png is a TGA to identify too.
        const auto size = identify(std::string(file) == "a.tga.png" ? "tga:a.tga.png" : file);
        EXPECT_EQ(w, size.first);
        EXPECT_EQ(h, size.second);
        // The limits leave room for the small colour errors of JPEG.
        const Rgb first = firstTexel(texture);
        EXPECT_LT(first.r, 40);
        EXPECT_GT(first.b, 200) << "the image's bottom row comes first";
        GLuint name = texture;
        // The loader hands the texture over to its caller, so each one is deleted here.
        glDeleteTextures(1, &name);
    }
    int w = 0, h = 0;
    EXPECT_EQ(view.loadTexture("pic.gif", &w, &h) != 0, true);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
}

TEST_F(Textures, SearchFallsBackToTheCurrentFolder)
{
    // A path with a drive and backslashes: the loader must split it at the backslashes to find the
    // folder and file name it tries later.
    const char* asCalled = "D:\\data\\icons\\ship.png";
    unsigned texture = 0;
    int w = 0, h = 0;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(view.loadTextureFile(asCalled, &texture, &w, &h));
    EXPECT_FALSE(view.loadTextureFile("ship.png", &texture, &w, &h));
    // Pushes out what stdio still buffers, so that the captured text is complete when it is
    // compared.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cannot find texture: D:\\data\\icons\\ship.png\nCannot find texture: ship.png\n");
    // A failed load leaves the caller's texture number untouched.
    EXPECT_EQ(texture, 0u);

    fs::create_directory("icons");
    fs::copy_file("base.png", "icons/ship.png");
    EXPECT_TRUE(view.loadTextureFile(asCalled, &texture, &w, &h)) << "icons/ship.png below the current folder";
    EXPECT_EQ(w, 300);
    // This picture is 20 wide and the one in icons 300, so the width tells which file was loaded.
    run("convert -size 20x10 xc:green ship.png");
    EXPECT_TRUE(view.loadTextureFile("/no/such/folder/ship.png", &texture, &w, &h)) << "ship.png here first";
    EXPECT_EQ(w, 20);

    run("cp base.png photo.xyz");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(view.loadTextureFile("photo.xyz", &texture, &w, &h));
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "an unknown extension is refused silently";
    EXPECT_FALSE(view.loadTextureFile("", &texture, &w, &h));
}

TEST(TextureRef, PathAndNameTable)
{
    struct Row {
        const char* path;
        const char* type;
    };
    // The type is the last extension in capitals, so "a.tga.jpeg" is JPEG, and the path is kept
    // with its backslashes. Without an extension both type and path stay null.
    for (const Row& r : {Row{"C:\\maps\\chart.png", "PNG"}, Row{"chart", nullptr}, Row{"", nullptr},
                         Row{"icons/a.tga.jpeg", "JPEG"}}) {
        TextureRef ref;
        ref.setPath(r.path);
        if (r.type) {
            EXPECT_STREQ(ref.type, r.type) << r.path;
            EXPECT_STREQ(ref.path, r.path);
        } else {
            EXPECT_EQ(ref.type, nullptr) << r.path;
            EXPECT_EQ(ref.path, nullptr) << r.path;
        }
    }
    TextureRef ref;
    // A name made only of digits is not taken and the field stays null.
    ref.setName("42");
    EXPECT_EQ(ref.name, nullptr);
    ref.setName("Harbour");
    EXPECT_STREQ(ref.name, "Harbour");
}

}  // namespace
