#include "platform/render/DesktopWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/AppState.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/PageTyping.h"
#include "platform/ui/InputField.h"

namespace wl {

namespace {

constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 320;

// SDL gives an input method's cursor in characters (code points); the field counts bytes.
int CursorBytes(const char* text, int characters) {
    int bytes = 0;
    for (int seen = 0; text[bytes] != '\0'; ++bytes) {
        if ((static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) continue;
        if (seen++ == characters) break;
    }
    return bytes;
}

// The name of the OpenGL implementation behind an OpenGL renderer, or "" for another renderer.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// A GPU emulated on the CPU (Mesa's llvmpipe under Xvfb or in a virtual machine) keeps a thread
// per core busy rasterising what SDL's own software renderer draws on one thread, with less work
// in all: there the software renderer draws. SDL_RENDER_DRIVER, when set, chooses instead.
bool IsEmulatedGpu(const std::string& glName) {
    for (const char* emulated : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (glName.find(emulated) != std::string::npos) return true;
    return false;
}

// True when the machine has no GPU device node at all (no DRM device, no NVIDIA device): any
// OpenGL there is emulated, and making an OpenGL renderer only to find that out costs a start
// some 60 to 110 ms.
bool NoGpuDevice() {
#ifdef __EMSCRIPTEN__
    return false;  // in the browser WebGL decides, there are no device nodes to look at
#endif
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return false;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
    }
    return true;
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
    // Presenting the software frame through an emulated GPU would cost more than drawing it (a
    // dozen rasteriser threads a frame): it goes to the window surface as it is.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && NoGpuDevice()) {
        Debug::Log("no GPU device; drawing with SDL's software renderer");
        return SoftwareRenderer(window);
    }
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        const std::string glName = GlRendererName(r);
        if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || !IsEmulatedGpu(glName)) return r;
        Debug::Log("the GPU is emulated in software (" + glName + "); drawing with SDL's software renderer");
        SDL_DestroyRenderer(r);
    } else {
        Debug::LogWarning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    }
    return SoftwareRenderer(window);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
#if SDL_VERSION_ATLEAST(2, 0, 22)
    // Without it an input method's text is cut at 31 bytes: ten Japanese characters, committed
    // or being composed, where a name may hold sixteen.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
#endif
    SDL_Window* window = SDL_CreateWindow("Woolly Lanes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? CreateRenderer(window) : nullptr;
    if (!renderer) {
        Debug::LogError(std::string("cannot open the window: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    // SDL turns the screen saver off for every window; the game decides (KeepAwake).
    SDL_EnableScreenSaver();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer));
}

DesktopWindow::~DesktopWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox DesktopWindow::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::Fit(w, h);
}

Letterbox DesktopWindow::eventLetterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::Fit(w, h);
}

void DesktopWindow::Hide() { SDL_HideWindow(window_); }

void DesktopWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::KeepAwake(bool awake) {
    if (awake == awake_) return;
    awake_ = awake;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopWindow::PlaceTypingBox(Rect outputPixels) {
    // A high-density display draws more pixels than the window has coordinates.
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const float sx = outputWidth > 0 ? static_cast<float>(windowWidth) / static_cast<float>(outputWidth) : 1;
    const float sy = outputHeight > 0 ? static_cast<float>(windowHeight) / static_cast<float>(outputHeight) : 1;
    const Rect box{outputPixels.x * sx, outputPixels.y * sy, outputPixels.width * sx, outputPixels.height * sy};
    if (box.x == typingBox_.x && box.y == typingBox_.y && box.width == typingBox_.width &&
        box.height == typingBox_.height)
        return;
    typingBox_ = box;
    SDL_Rect rect{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                  static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
    SDL_SetTextInputRect(&rect);
    page_typing::Place(rect.x, rect.y, rect.w, rect.h);
}

bool DesktopWindow::PumpEvents(InputSystem& input) {
    // The system's text input (and its on-screen keyboard, where there is one) follows the focus.
    if (input.textInputActive() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (input.textInputActive()) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
            typingBox_ = {};  // the next field's box is handed over anew
        }
        page_typing::Follow(input.textInputActive());
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, input);
    return quit_;
}

void DesktopWindow::HandleEvent(const SDL_Event& event, InputSystem& input) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event, input); break;
        case SDL_TEXTINPUT:
            if (input.textInputActive()) input.QueueText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            if (input.textInputActive())
                input.QueueComposition(event.edit.text, CursorBytes(event.edit.text, event.edit.start));
            break;
#if SDL_VERSION_ATLEAST(2, 0, 22)
        case SDL_TEXTEDITING_EXT:  // a composition too long for the plain event; its text is ours to free
            if (input.textInputActive() && event.editExt.text)
                input.QueueComposition(event.editExt.text, CursorBytes(event.editExt.text, event.editExt.start));
            SDL_free(event.editExt.text);
            break;
#endif
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouse(event, input); break;
        case SDL_MOUSEWHEEL: {
            // Flipped (natural) scrolling reports the other sign; the game wants the plain one.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.QueueScroll({static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: HandleFinger(event, input); break;
        case SDL_WINDOWEVENT: HandleWindow(event); break;
        default: break;
    }
}

// Minimising or leaving the window is the phone's "app went to the background"; coming back
// brings it to the foreground again (the app-open ads listen for that).
void DesktopWindow::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: AppStateEvents::Report(AppState::Background); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: AppStateEvents::Report(AppState::Foreground); break;
        default: break;
    }
}

// While a field takes typing, the editing keys are its own (Backspace is not the back key then).
static bool HandleEditKey(const SDL_Event& event, InputSystem& input) {
    if (!input.textInputActive()) return false;
    if (event.type == SDL_KEYUP) return event.key.keysym.sym == SDLK_BACKSPACE;
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE: input.QueueEdit(EditKey::Backspace); return true;
        case SDLK_DELETE: input.QueueEdit(EditKey::Delete); return true;
        case SDLK_LEFT: input.QueueEdit(EditKey::Left, shift); return true;
        case SDLK_RIGHT: input.QueueEdit(EditKey::Right, shift); return true;
        case SDLK_HOME: input.QueueEdit(EditKey::Home, shift); return true;
        case SDLK_END: input.QueueEdit(EditKey::End, shift); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input.QueueEdit(EditKey::Submit); return true;
        case SDLK_a:
            if ((event.key.keysym.mod & KMOD_CTRL) == 0) return false;
            input.QueueEdit(EditKey::SelectAll);
            return true;
        default: return false;
    }
}

void DesktopWindow::HandleKey(const SDL_Event& event, InputSystem& input) {
    if (HandleEditKey(event, input)) return;
    if (event.key.repeat) return;
    KeyCode key;
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: key = KeyCode::Escape; break;
        case SDLK_F9: key = KeyCode::F9; break;
        case SDLK_F11: key = KeyCode::F11; break;
        default: return;
    }
    const bool down = event.type == SDL_KEYDOWN;
    if (down && key == KeyCode::F11) ToggleFullscreen();
    if (down)
        input.QueueKeyDown(key);
    else
        input.QueueKeyUp(key);
}

// SDL also turns touches into mouse events; those are skipped so a tap is not seen twice.
// A press on the bars outside the canvas is ignored, and so is the release that ends it.
void DesktopWindow::HandleMouse(const SDL_Event& event, InputSystem& input) {
    const Letterbox box = eventLetterbox();
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        input.QueuePointerMove(
            box.WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const Vector2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    if (event.type == SDL_MOUSEBUTTONDOWN && pointerOwner_ == kNobody && box.Contains(at)) {
        pointerOwner_ = kMouse;
        input.QueuePointerDown(box.WindowToScreen(at));
    } else if (event.type == SDL_MOUSEBUTTONUP && pointerOwner_ == kMouse) {
        pointerOwner_ = kNobody;
        input.QueuePointerUp(box.WindowToScreen(at));
    }
}

// The first finger down is the pointer until it lifts; other fingers are ignored meanwhile.
void DesktopWindow::HandleFinger(const SDL_Event& event, InputSystem& input) {
    const Letterbox box = eventLetterbox();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vector2 at{event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)};
    const bool owner = pointerOwner_ == kFinger && event.tfinger.fingerId == fingerId_;
    if (event.type == SDL_FINGERDOWN && pointerOwner_ == kNobody && box.Contains(at)) {
        pointerOwner_ = kFinger;
        fingerId_ = event.tfinger.fingerId;
        input.QueuePointerDown(box.WindowToScreen(at));
    } else if (event.type == SDL_FINGERMOTION && owner) {
        input.QueuePointerMove(box.WindowToScreen(at));
    } else if (event.type == SDL_FINGERUP && owner) {
        pointerOwner_ = kNobody;
        input.QueuePointerUp(box.WindowToScreen(at));
    }
}

}  // namespace wl
