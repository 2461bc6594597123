#pragma once
#include <cstdint>
#include <memory>

#include "platform/render/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace wl {

class InputSystem;

/// The desktop shell: a resizable portrait window titled "Woolly Lanes" that letterboxes the
/// reference canvas. The mouse (or a finger) is the pointer, Escape and Backspace are the back
/// key, F9 reaches the game, F11 toggles full screen here.
class DesktopWindow {
public:
    static constexpr int kDefaultWidth = 450;
    static constexpr int kDefaultHeight = 800;

    /// Opens the window with a vsync'd accelerated renderer, or a software one where there is no
    /// accelerated one (Xvfb). Null, with the reason logged, when no window can be opened.
    static std::unique_ptr<DesktopWindow> Open(int width = kDefaultWidth, int height = kDefaultHeight);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Hands this frame's pointer and key events to `input`, in reference-canvas screen pixels.
    /// True when the user closed the window.
    bool PumpEvents(InputSystem& input);
    void ToggleFullscreen();
    /// Takes the window off the screen (the app is quitting; its last writes finish behind it).
    void Hide();
    /// Keeps the screen saver off while `awake` (the game asked never to sleep); otherwise the
    /// system's own setting applies.
    void KeepAwake(bool awake);
    /// Where the focused input field is drawn, in output pixels: the system's input method shows
    /// its candidate list next to it.
    void PlaceTypingBox(Rect outputPixels);
    /// The canvas placement in the renderer's output pixels (where drawing goes).
    Letterbox letterbox() const;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    DesktopWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    /// The canvas placement in window coordinates (where mouse events arrive).
    Letterbox eventLetterbox() const;
    void HandleEvent(const SDL_Event& event, InputSystem& input);
    void HandleWindow(const SDL_Event& event);
    void HandleKey(const SDL_Event& event, InputSystem& input);
    void HandleMouse(const SDL_Event& event, InputSystem& input);
    void HandleFinger(const SDL_Event& event, InputSystem& input);

    enum PointerOwner { kNobody, kMouse, kFinger };
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    PointerOwner pointerOwner_ = kNobody;  // who pressed the pointer that is down now
    int64_t fingerId_ = 0;
    bool quit_ = false;
    bool awake_ = false;
    Rect typingBox_{};  // the last box handed to the input method, in window coordinates
};

}  // namespace wl
