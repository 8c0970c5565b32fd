#pragma once
// A window on SDL's offscreen driver, or a skip when this machine cannot give a GL 3.3 context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/Window.h"
#include "frontend/gl/GL.h"

// Under the leak checker, keeps the GL driver the window pulled in mapped until exit.
void KeepLoadedLibrariesMapped();

inline std::unique_ptr<hl::gfx::Window> OpenOffscreenWindow(int width, int height, std::string* error) {
    hl::gfx::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.width = width;
    options.height = height;
    auto window = hl::gfx::Window::Create(options, error);
    if (window) KeepLoadedLibrariesMapped();
    return window;
}

#define HL_OFFSCREEN_WINDOW_OR_SKIP(var, w, h)                                                         \
    std::string var##_error;                                                                         \
    auto var = OpenOffscreenWindow(w, h, &var##_error);                                              \
    if (!var) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (" << var##_error << ")"
