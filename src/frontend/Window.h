#pragma once
// The desktop window with its OpenGL 3.3 core context, on a real display or on SDL's
// offscreen driver (headless captures and screenshot tests). Offscreen windows draw into a
// framebuffer object of their own: the driver's surface keeps its first size, the object follows
// SetSize.
#include <functional>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

namespace hl::gfx {

struct WindowOptions {
    std::string title = "Holdline";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool resizable = true;
    bool offscreen = false;
};

class Window {
public:
    // Empty with a reason in `error` when the video driver, the window or the context fails.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_GLContext Context() const { return context_; }
    bool Offscreen() const { return offscreen_; }

    // Window size in points (what the mouse and ImGui use) and in framebuffer pixels.
    void Size(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    // False for a non-positive size or when the offscreen framebuffer cannot take the new one.
    bool SetSize(int width, int height);
    // Full screen at the desktop's resolution, or back to the window. An offscreen window keeps
    // its size (captures stay 1280 x 720) and only remembers the choice.
    bool SetFullScreen(bool on);
    bool FullScreen() const { return fullScreen_; }

    void MakeCurrent() const;
    // Binds the framebuffer that frames are drawn into and read back from.
    void BindFramebuffer() const;
    void Swap() const;

    // Drains SDL's queue, handing every event on; returns false once the window was asked to close.
    bool PollEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
    bool CloseRequested() const { return closeRequested_; }

private:
    Window() = default;
    bool ResizeTarget(int width, int height, std::string* error);
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
    bool closeRequested_ = false;
    bool fullScreen_ = false;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int targetW_ = 0, targetH_ = 0;
};

// True when a desktop session is there to open a window on: DISPLAY or WAYLAND_DISPLAY is set
// and SDL brings up its X11 or Wayland driver. Call it before any window exists.
bool DisplayAvailable();

}  // namespace hl::gfx
