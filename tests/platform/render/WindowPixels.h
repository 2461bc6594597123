#pragma once
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WL_WINDOW_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WL_WINDOW_TEST_SANITIZED 1
#endif
#ifdef WL_WINDOW_TEST_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/Engine.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/DrawnTexts.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Graphic.h"

namespace wl::test {

/// An X server of the test's own (Xvfb, a screen of the reference canvas's size), started as tests
/// start the servers they need: DISPLAY names it while it runs. `failure` says why there is none
/// (Xvfb not installed, or it did not start).
class OwnDisplay {
public:
    OwnDisplay() {
        int ready[2];
        if (pipe(ready) != 0) {
            failure_ = "no pipe for Xvfb";
            return;
        }
        const std::string fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb",      "-displayfd", fd.c_str(), "-screen",   "0",    "720x1280x24",
                              "-nolisten", "tcp",        "-noreset", "-nocursor", nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        close(ready[1]);
        // Xvfb writes its display number to the pipe once it takes connections.
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (pid_ < 0 || number.empty()) {
            failure_ = "Xvfb could not be started (is it installed? apt-get install xvfb)";
            Stop();
            return;
        }
        if (const char* before = getenv("DISPLAY")) before_ = before;
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~OwnDisplay() {
        Stop();
        if (before_)
            setenv("DISPLAY", before_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    const std::string& failure() const { return failure_; }

private:
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string failure_;
    std::optional<std::string> before_;
};

/// The game's own window (720 × 1280 pixels, one per canvas unit) on a display of the test's own,
/// drawing an engine's scenes with the game's renderer; its drawn pixels are read back. For each
/// text it finds the text's ink (the pixels that change when only that text is hidden) and
/// judges it: something is drawn, nothing of it lands on another text's ink, and it stays inside
/// its drawn box (with `slack` pixels for outlines and marks that reach past the line).
class WindowPixels {
public:
    static constexpr int kWidth = 720, kHeight = 1280;

    WindowPixels() {
        if (!display_.failure().empty()) {
            failure_ = display_.failure();
            return;
        }
        {
#ifdef WL_WINDOW_TEST_SANITIZED
            // Starting SDL's video connects to the session's message bus (libdbus), which keeps
            // what it allocates until the process ends: not this program's leak.
            __lsan::ScopedDisabler busAllocations;
#endif
            window_ = DesktopWindow::Open(kWidth, kHeight);
        }
        if (!window_) {
            failure_ = std::string("no window on the test's Xvfb: ") + SDL_GetError();
            return;
        }
        render_ = std::make_unique<RenderSystem>(*window_);
    }
    ~WindowPixels() {
        render_.reset();
        window_.reset();
    }
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    /// Why no window could be opened (the test then skips); empty when it is open.
    const std::string& failure() const { return failure_; }

    /// The engine's frame as the window draws it, canvas pixels as 0xAARRGGBB from the top left.
    std::vector<uint32_t> Draw(const Engine& engine) {
        render_->Render(engine);
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        const SDL_Rect canvas{0, 0, kWidth, kHeight};
        if (SDL_RenderReadPixels(window_->renderer(), &canvas, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4) !=
            0)
            ADD_FAILURE() << "the window's pixels cannot be read: " << SDL_GetError();
        return pixels;
    }

    /// The faults of the texts under `root` as drawn in the window, one line each; empty when
    /// every text is drawn, inside its box, and clear of the others.
    std::string InkFaults(const Engine& engine, const GameObject& root, float slack = 3) {
        DrawnTexts layout;
        std::vector<DrawnTexts::Box> boxes = layout.Of(root);
        // A text off the canvas (an alert waiting outside it) has no pixels to judge.
        const Rect canvas{-kWidth / 2.0f, -kHeight / 2.0f, kWidth, kHeight};
        std::erase_if(boxes, [&](const DrawnTexts::Box& box) {
            const Rect on = Intersection(box.area, canvas);
            return on.width <= 0 || on.height <= 0;
        });
        const std::vector<uint32_t> all = Draw(engine);
        std::vector<std::vector<int>> inks;
        std::string out;
        for (const DrawnTexts::Box& box : boxes) {
            inks.push_back(InkOf(engine, box, all));
            const std::vector<int>& ink = inks.back();
            if (ink.empty()) out += "\"" + box.text + "\": nothing drawn\n";
            if (const std::string outside = Outside(ink, box.place, slack); !outside.empty())
                out += "\"" + box.text + "\": " + outside + "\n";
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (DrawnTexts::Related(boxes[i].object, boxes[j].object)) continue;
                std::vector<int> both;
                std::ranges::set_intersection(inks[i], inks[j], std::back_inserter(both));
                if (!both.empty())
                    out += "\"" + boxes[i].text + "\" / \"" + boxes[j].text + "\": " + std::to_string(both.size()) +
                           " pixels drawn over each other\n";
            }
        if (!out.empty()) out += "(the frame: " + SaveForTheReader(all) + ")\n";
        return out;
    }

private:
    // A frame with faults saved as a BMP in the temporary folder, for the one who reads them.
    std::string SaveForTheReader(const std::vector<uint32_t>& pixels) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string path = (std::filesystem::temp_directory_path() /
                                  (std::string("wl-window-") + test->name() + "-" + std::to_string(++saved_) + ".bmp"))
                                     .string();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), kWidth, kHeight,
                                                               32, kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!shot || SDL_SaveBMP(shot, path.c_str()) != 0) return "not saved";
        SDL_FreeSurface(shot);
        return path;
    }

    // Pixel indices, in order, where the frame without the text differs from `all`.
    std::vector<int> InkOf(const Engine& engine, const DrawnTexts::Box& box, const std::vector<uint32_t>& all) {
        Text* text = const_cast<GameObject*>(box.object)->GetComponent<Text>();
        const float alpha = text->color.a;
        text->color.a = 0;
        const std::vector<uint32_t> without = Draw(engine);
        text->color.a = alpha;
        std::vector<int> ink;
        for (size_t i = 0; i < all.size(); ++i)
            if (Differ(all[i], without[i])) ink.push_back(static_cast<int>(i));
        return ink;
    }

    // A visible difference: faint edges of the smoothing left out.
    static bool Differ(uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (d > 24 || d < -24) return true;
        }
        return false;
    }

    // How much ink lies outside `area` (canvas units, y up) grown by `slack` pixels each way: the
    // pixels and the farthest of them, as a line; empty when none does.
    static std::string Outside(const std::vector<int>& ink, Rect area, float slack) {
        const float left = area.x + kWidth / 2.0f, right = left + area.width;
        const float top = kHeight / 2.0f - (area.y + area.height), bottom = top + area.height;
        int count = 0;
        float farthest = 0;
        for (const int i : ink) {
            const float x = static_cast<float>(i % kWidth) + 0.5f, y = static_cast<float>(i / kWidth) + 0.5f;
            const float beyond = std::max({left - x, x - right, top - y, y - bottom});
            if (beyond <= slack) continue;
            ++count;
            farthest = std::max(farthest, beyond);
        }
        if (count == 0) return "";
        return std::to_string(count) + " pixels of ink outside its box, up to " +
               std::to_string(static_cast<int>(std::ceil(farthest))) + " px";
    }

    OwnDisplay display_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<RenderSystem> render_;
    std::string failure_;
    int saved_ = 0;
};

}  // namespace wl::test
