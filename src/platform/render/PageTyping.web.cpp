#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/render/PageTyping.h"

namespace {

// Committed text as SDL's text events (each holds up to 31 bytes; cut where a character starts),
// or a composition as one extended editing event whose text the window frees. `cursor` counts
// the composition's characters before its cursor.
void Push(std::string_view text, bool composing, int cursor) {
    if (composing) {
        SDL_Event event{};
        event.editExt.type = SDL_TEXTEDITING_EXT;
        event.editExt.text = SDL_strdup(std::string(text).c_str());
        event.editExt.start = cursor;
        if (SDL_PushEvent(&event) != 1) SDL_free(event.editExt.text);
        return;
    }
    constexpr size_t kRoom = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    while (!text.empty()) {
        size_t n = std::min(text.size(), kRoom);
        while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        if (n == 0) n = std::min(text.size(), kRoom);  // not UTF-8: cut anywhere, the field checks it
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, text.data(), n);
        SDL_PushEvent(&event);
        text.remove_prefix(n);
    }
}

}  // namespace

// The page's text box calls this with what it received (see Follow).
extern "C" EMSCRIPTEN_KEEPALIVE void wl_page_typed(const char* utf8, int composing, int cursor) {
    if (utf8) Push(utf8, composing != 0, cursor);
}

// The box: a textarea out of sight, focused while the game takes text (a phone then shows its
// keyboard). Its keypresses do not reach SDL, which would type them once more (and an emoji as
// half of one); keys that edit (Backspace, arrows, Enter) still do. What it receives is handed
// on at once and the box emptied; a composition is handed on as it changes and when it ends.
EM_JS(void, wl_page_typing_follow, (int typing), {
    var box = Module.wlTypingBox;
    if (!box) {
        box = document.createElement("textarea");
        [ "autocomplete", "autocorrect", "autocapitalize", "spellcheck" ].forEach(
            function(name) { box.setAttribute(name, "off"); });
        box.setAttribute("aria-label", "Name");
        box.style.cssText = "position:fixed;left:0;top:0;width:2px;height:2px;opacity:0;border:0;padding:0;" +
                            "margin:0;resize:none;font-size:16px;pointer-events:none";
        var send = function(text, composing) {
            Module.ccall("wl_page_typed", null, [ "string", "number", "number" ],
                         [ text, composing, Array.from(text).length ]);
        };
        box.addEventListener(
            "keypress", function(event) { event.stopPropagation(); });
        box.addEventListener(
            "input", function(event) {
                if (event.isComposing || box.wlComposing) return;
                var text = box.value;
                box.value = "";
                if (text) send(text, 0);
            });
        box.addEventListener(
            "compositionstart", function() { box.wlComposing = true; });
        box.addEventListener(
            "compositionupdate", function(event) { send(event.data || "", 1); });
        box.addEventListener(
            "compositionend", function(event) {
                box.wlComposing = false;
                box.value = "";
                send("", 1);
                if (event.data) send(event.data, 0);
            });
        // A tap on the game takes the focus; the field still wants text, so the box takes it back.
        box.addEventListener(
            "blur", function() {
                setTimeout(
                    function() {
                        if (Module.wlTyping) box.focus({preventScroll : true});
                    },
                    0);
            });
        document.body.appendChild(box);
        Module.wlTypingBox = box;
    }
    if (Module.wlTypingPlace) Module.wlTypingPlace();
    Module.wlTyping = !!typing;
    if (typing) {
        box.focus({preventScroll : true});
    } else {
        box.wlComposing = false;
        box.value = "";
        box.blur();
    }
});

// The box over the field, in the canvas's CSS pixels (SDL's window coordinates in the page);
// kept until the box exists.
EM_JS(void, wl_page_typing_place, (int x, int y, int width, int height), {
    Module.wlTypingPlace = function() {
        var box = Module.wlTypingBox;
        var canvas = Module.canvas;
        if (!box || !canvas) return;
        var area = canvas.getBoundingClientRect();
        box.style.left = (area.left + x) + "px";
        box.style.top = (area.top + y) + "px";
        box.style.width = Math.max(width, 2) + "px";
        box.style.height = Math.max(height, 2) + "px";
    };
    Module.wlTypingPlace();
});

namespace wl::page_typing {

void Follow(bool typing) { wl_page_typing_follow(typing ? 1 : 0); }
void Place(int x, int y, int width, int height) { wl_page_typing_place(x, y, width, height); }

}  // namespace wl::page_typing
