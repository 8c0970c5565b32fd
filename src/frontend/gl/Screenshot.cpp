/*
 * Copies pixels from the current framebuffer into an Image, turns the rows top-down, and writes
 * such an image to a PNG file. Images are tightly packed, four bytes per pixel, and both At and
 * WritePng check Valid before they touch the data.
 */
#include "frontend/gl/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "frontend/gl/GL.h"

namespace hl::gfx {

std::array<uint8_t, 4> Image::At(int x, int y) const {
    if (!Valid() || x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Image ReadFramebuffer(int width, int height) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows must come without padding: at width 3 a row is 12 bytes, which an alignment of 8 would
    // stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom-up; PNG and everything else expect top-down.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in; with an odd height the middle row stays put.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = image.rgba.data() + static_cast<size_t>(y) * stride;
        uint8_t* bottom = image.rgba.data() + static_cast<size_t>(height - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    return image;
}

bool WritePng(const std::filesystem::path& path, const Image& image, std::string* error) {
    if (!image.Valid()) {
        if (error) *error = "no image to write to " + path.string();
        return false;
    }
    const int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
    if (!ok) {
        if (error) *error = "cannot write PNG to " + path.string();
        return false;
    }
    return true;
}

}  // namespace hl::gfx
