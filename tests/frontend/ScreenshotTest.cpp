/*
 * Writes small RGBA images with WritePng and checks both outcomes. A good image is read back
 * through stb_image and compared byte for byte, so row order and channel order are both covered.
 * Images whose pixels do not match their size, and a path in a missing directory, must return
 * false.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>

#include "frontend/gl/Screenshot.h"

using namespace hl::gfx;

TEST(WritePng, RoundTripsRowsAndChannels) {
    Image image;
    image.width = 2;
    image.height = 3;
    for (int i = 0; i < 6; ++i) {
        // The largest value is 5 * 40 = 200, so nothing wraps in a byte. The six pixels all
        // differ, so a swapped row or channel shows up.
        const uint8_t v = static_cast<uint8_t>(i * 40);
        image.rgba.insert(image.rgba.end(), {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(i), static_cast<uint8_t>(100 + i)});
    }
    const auto path = std::filesystem::path(testing::TempDir()) / "holdline_roundtrip.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, image, &error)) << error;

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file stores.
    unsigned char* loaded = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(std::vector<uint8_t>(loaded, loaded + w * h * 4), image.rgba);
    stbi_image_free(loaded);
    std::filesystem::remove(path);

    EXPECT_EQ(image.At(1, 2), (std::array<uint8_t, 4>{200, 55, 5, 105}));  // last pixel: bottom right
    // Column 2 is one past the width: the answer is zeros, not the first pixel of the next row.
    EXPECT_EQ(image.At(2, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST(WritePng, RefusesEmptyImagesAndUnwritablePaths) {
    std::string error;
    Image empty;
    EXPECT_FALSE(WritePng(std::filesystem::path(testing::TempDir()) / "holdline_empty.png", empty, &error));
    EXPECT_NE(error.find("no image"), std::string::npos);

    Image torn;  // claims more pixels than it holds
    torn.width = 4;
    torn.height = 4;
    // A 4 x 4 image needs 64 bytes; these 8 hold two pixels.
    torn.rgba.resize(8);
    EXPECT_FALSE(WritePng(std::filesystem::path(testing::TempDir()) / "holdline_torn.png", torn, &error));

    Image ok;
    ok.width = ok.height = 1;
    ok.rgba = {1, 2, 3, 4};
    const auto nowhere = std::filesystem::path(testing::TempDir()) / "holdline_no_such_dir" / "shot.png";
    EXPECT_FALSE(WritePng(nowhere, ok, &error));
    EXPECT_EQ(error, "cannot write PNG to " + nowhere.string());
}
