/*
 * Opens an SDL window with a renderer and runs its side of each frame. Polling first carries the
 * engine's wishes for the cursor to SDL, then feeds the waiting events to the input translation,
 * and last tells the engine the drawing size; presenting ends the frame. The input gets the
 * window's size and the renderer's output size together, refreshed on opening, on each poll, and
 * on a resize or fullscreen switch.
 */
#include "desktop/desktop_window.h"

#include <algorithm>

namespace orbivore::desktop {

engine::Result<std::unique_ptr<SdlSubsystem>> openVideo() {
    auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (!video->ok())
        return engine::Error{"No display to open a window on (" + video->error() +
                             "). Set DISPLAY, or run with --headless."};
    // Without a display SDL falls back to drawing into memory; a window nobody sees is no
    // window, unless SDL_VIDEODRIVER asked for exactly that.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // With SDL_VIDEODRIVER unset, the dummy driver counts as no display; with
    // SDL_VIDEODRIVER=dummy the same driver passes.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        return engine::Error{"No display to open a window on. Set DISPLAY, or run with --headless."};
    return video;
}

engine::Result<DesktopWindow> DesktopWindow::open(const WindowOptions& options) {
    DesktopWindow result;
    result.video_ = TRY(openVideo());
    // Controllers are a bonus: without the subsystem the game still runs on mouse and keys.
    result.controllers_ = std::make_unique<SdlSubsystem>(SDL_INIT_GAMECONTROLLER);

    Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of 0 or less becomes 1.
    result.window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, std::max(options.width, 1),
                                          std::max(options.height, 1), windowFlags));
    if (!result.window_)
        return engine::Error{std::string("Could not open a window (") + SDL_GetError() +
                             "). Check the display, or run with --headless."};

    // Asked for software, the frames go to the screen by the window system's own copy, not
    // through a graphics-card texture, which SDL would otherwise use on X11.
    if (options.renderer == RendererKind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (options.renderer == RendererKind::Accelerated)
        result.renderer_.reset(
            SDL_CreateRenderer(result.window_.get(), -1, SDL_RENDERER_ACCELERATED | vsyncFlag));
    // There is no renderer yet either because software was asked for or because the accelerated
    // one failed; both cases get software, without the vsync flag.
    if (!result.renderer_)
        result.renderer_.reset(SDL_CreateRenderer(result.window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!result.renderer_)
        return engine::Error{std::string("Could not draw into the window (") + SDL_GetError() +
                             "). Run with --headless."};

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(result.renderer_.get(), &info);
    // Read back from the renderer, as it may differ from what was asked; the vsync request is kept
    // apart from the result.
    result.software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    result.vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    result.vsyncRequested_ = options.vsync;
    SDL_SetRenderDrawBlendMode(result.renderer_.get(), SDL_BLENDMODE_BLEND);
    // Has to come after the renderer is made, which it asks for the output size.
    result.syncViewport();
    return result;
}

DesktopWindow::~DesktopWindow() = default;

Vec2 DesktopWindow::pixelSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool DesktopWindow::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain fullscreen bit, so either kind of
    // fullscreen counts.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    syncViewport();
}

// The request is noted even when SDL refuses it, so vsyncRequested_ can differ from vsync_, which
// is read back from the renderer. Returns whether SDL accepted the call.
bool DesktopWindow::setVsync(bool vsync) {
    vsyncRequested_ = vsync;
    const bool changed = SDL_RenderSetVSync(renderer_.get(), vsync ? 1 : 0) == 0;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0)
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return changed;
}

void DesktopWindow::syncViewport() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    input_.setViewport({static_cast<float>(width), static_cast<float>(height)}, pixelSize());
}

void DesktopWindow::applyCursor(const Input& input) {
    // Only changes go to SDL: switching relative mode warps the mouse.
    if (cursorVisible_ != input.cursorVisible()) {
        cursorVisible_ = input.cursorVisible();
        SDL_ShowCursor(*cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
    // Locked turns relative mode on and the grab off, Confined the reverse, and any other value
    // turns both off.
    if (cursorLock_ != input.cursorLock()) {
        cursorLock_ = input.cursorLock();
        SDL_SetRelativeMouseMode(*cursorLock_ == CursorLock::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window_.get(), *cursorLock_ == CursorLock::Confined ? SDL_TRUE : SDL_FALSE);
        input_.setPointerLocked(*cursorLock_ == CursorLock::Locked);
    }
}

// Seconds between the display's refreshes: 60 Hz gives about 0.0167. SDL reports a rate of 0 when
// it does not know it, which gives empty here rather than a division by zero.
std::optional<double> DesktopWindow::refreshInterval() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return std::nullopt;
    return 1.0 / mode.refresh_rate;
}

bool DesktopWindow::pollEvents(engine::Engine& engine) {
    applyCursor(engine.input());
    syncViewport();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncViewport();
                break;
            case SDL_KEYDOWN:
                // Leaves just the switch: a held key toggles fullscreen or asks for a screenshot
                // once, yet its repeats still go to input_.
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_F11) setFullscreen(!fullscreen());
                if (event.key.keysym.sym == SDLK_F12) screenshotRequested_ = true;
                break;
            default:
                break;
        }
        input_.handle(event);
    }
    // Checked after the queue is drained, so events behind the closing one still reach the input.
    if (quit_) return false;

    const Vec2 size = pixelSize();
    if (size != engine.rendering().screenSize()) engine.rendering().setScreenSize(size);
    return true;
}

std::optional<DesktopFrame> DesktopWindow::poll(engine::Engine& engine) {
    // Once the window is closed, neither the input nor a screenshot request is taken.
    if (!pollEvents(engine)) return std::nullopt;
    DesktopFrame frame;
    frame.input = takeInput();
    frame.screenshotRequested = takeScreenshotRequest();
    return frame;
}

void DesktopWindow::present() {
    SDL_RenderPresent(renderer_.get());
}

}  // namespace orbivore::desktop
