#pragma once
// Reading the framebuffer back and saving it as PNG.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hl::gfx {

// 8-bit RGBA pixels, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool Valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
    // Pixel at (x, y) from the top-left corner; out-of-range coordinates read as transparent black.
    std::array<uint8_t, 4> At(int x, int y) const;
};

// The current read framebuffer's lower-left `width` x `height` pixels, flipped to top-down rows.
// Call after drawing and before swapping.
Image ReadFramebuffer(int width, int height);

// False with a reason in `error` when the image is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Image& image, std::string* error);

}  // namespace hl::gfx
