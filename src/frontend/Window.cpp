/*
 * Opens an SDL window with an OpenGL context and gives frames a framebuffer to draw into. Create
 * settles the video driver, then builds the window, the context and, offscreen, a framebuffer
 * object through ResizeTarget. A framebuffer_ of 0 tells DrawableSize, SetSize and BindFramebuffer
 * that the window's own surface is in use. Each Window holds one reference on SDL's video
 * subsystem, which its destructor gives back. PollEvents hands input out and latches the request
 * to close.
 */
#include "frontend/Window.h"

#include "frontend/gl/GL.h"

#include <cstdlib>
#include <string_view>

namespace hl::gfx {

namespace {

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool IsDesktopDriver(const char* driver) {
    if (!driver) return false;
    const std::string_view d(driver);
    return d == "x11" || d == "wayland";
}

void SetError(std::string* error, std::string_view what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
}

}  // namespace

bool DisplayAvailable() {
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return false;
    // With video already running a probe could not switch drivers, so the current one decides.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return IsDesktopDriver(SDL_GetCurrentVideoDriver());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Console drivers (kmsdrm) or an SDL_VIDEODRIVER=offscreen environment are no desktop.
    const bool desktop = IsDesktopDriver(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return desktop;
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    if (options.width <= 0 || options.height <= 0) {
        if (error) *error = "window size must be positive";
        return nullptr;
    }
    // SDL counts video start-ups and picks the driver only at the first, so the hint below matters
    // only when nothing has started video yet.
    const bool wasInit = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (options.offscreen && !wasInit) {
        // Only for this start-up; a later desktop probe must not inherit it.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (options.offscreen && !wasInit) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initResult != 0) {
        SetError(error, options.offscreen ? "offscreen video driver" : "video driver");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool isOffscreen = driver && std::string_view(driver) == "offscreen";
    // Video started earlier keeps its driver, so a request for the other kind fails here. No
    // Window exists yet to give the reference back, hence the explicit quit below.
    if (options.offscreen != isOffscreen) {
        if (error)
            *error = std::string("video already runs on driver '") + (driver ? driver : "?") + "'";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = isOffscreen;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        SetError(error, "window");
        return nullptr;  // the destructor releases the video subsystem
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        SetError(error, "OpenGL 3.3 core context");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    if (isOffscreen && !w->ResizeTarget(options.width, options.height, error)) return nullptr;
    // Vsync is a wish: drivers without swap control still run, just unthrottled.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return w;
}

// Makes the GL objects on the first call and later only gives them new storage, so their names
// stay the same across sizes. The new size is recorded once the completeness check has passed. The
// framebuffer is left bound.
bool Window::ResizeTarget(int width, int height, std::string* error) {
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "offscreen framebuffer incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    targetW_ = width;
    targetH_ = height;
    return true;
}

// Also runs for a half-built window from Create, so each handle is checked. The GL objects need
// the context current and go first, then the context, the window and the video reference.
Window::~Window() {
    if (context_ && framebuffer_) {
        SDL_GL_MakeCurrent(window_, context_);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        glDeleteRenderbuffers(1, &depthBuffer_);
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::DrawableSize(int& width, int& height) const {
    if (framebuffer_) {
        width = targetW_;
        height = targetH_;
        return;
    }
    // On a high-DPI screen this can exceed Size, for example 2560 x 1440 for a 1280 x 720 window.
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

bool Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    SDL_SetWindowSize(window_, width, height);
    if (!framebuffer_) return true;
    MakeCurrent();
    return ResizeTarget(width, height, nullptr);
}

bool Window::SetFullScreen(bool on) {
    if (!offscreen_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    fullScreen_ = on;
    return true;
}

void Window::MakeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

void Window::BindFramebuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void Window::Swap() const { SDL_GL_SwapWindow(window_); }

// closeRequested_ is not cleared here, so after a close each later call returns false as well. The
// queue is still drained to its end, and the closing event itself reaches onEvent.
bool Window::PollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closeRequested_ = true;
        // A close aimed at another window of the program is handed on but does not count.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
            e.window.windowID == SDL_GetWindowID(window_))
            closeRequested_ = true;
        if (onEvent) onEvent(e);
    }
    return !closeRequested_;
}

}  // namespace hl::gfx
