#pragma once
#if __has_include(<coroutine>)  // the browser build's older library: see platform/web/LibcxxCompat.h
#include <coroutine>
#endif
#include <exception>
#include <utility>

namespace wl {

/// A timed routine: a coroutine that waits game seconds or frames without blocking the frame
/// loop (`co_await WaitSeconds{2};`, `co_await WaitFrames{1};`). Started with
/// Component::StartCoroutine; it runs up to its first wait at once and ends with its object.
class Routine {
public:
    struct promise_type {
        double resumeAtTime = 0;  // game time at which a seconds-wait ends
        long resumeAtFrame = 0;   // frame count at which a frames-wait ends
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Waits this many seconds of game time (at least until the next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits this many frames (1 = resume in the next frame).
struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace wl
