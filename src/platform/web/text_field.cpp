#include "platform/web/text_field.h"

#include <emscripten.h>

#include <cstdlib>

namespace pf::web {

namespace {

// The field lives on Module.tessoriaField once made. Its keys stop at the field: SDL listens on
// the window and would take them for the game. Enter while the input method composes belongs
// to the input method (it commits the composition).
EM_JS(void, web_field_open, (const char* initial), {
    var f = Module.tessoriaField;
    if (!f) {
        f = Module.tessoriaField = {state: 0};
        var box = f.box = document.createElement("div");
        box.id = "text-field";
        var input = f.input = document.createElement("input");
        input.type = "text";
        input.autocomplete = "off";
        input.spellcheck = false;
        input.setAttribute("autocapitalize", "off");
        input.setAttribute("enterkeyhint", "done");
        var ok = f.ok = document.createElement("button");
        ok.type = "button";
        ok.textContent = "OK";
        box.appendChild(input);
        box.appendChild(ok);
        document.body.appendChild(box);
        var stop = function(e) { e.stopPropagation(); };
        input.addEventListener("keydown", function(e) {
            e.stopPropagation();
            if (e.isComposing || e.keyCode === 229) return;
            if (e.key === "Enter") { f.state = 2; e.preventDefault(); }
            else if (e.key === "Escape") { f.state = 3; e.preventDefault(); }
        });
        input.addEventListener("keyup", stop);
        input.addEventListener("keypress", stop);
        // A press on the button must not take the focus (and the phone's keyboard) away first.
        ok.addEventListener("pointerdown", function(e) { e.preventDefault(); });
        ok.addEventListener("click", function() { if (f.state === 1) f.state = 2; });
        // A phone raises its keyboard only for a focus given in a gesture: a touch anywhere
        // while the field stands gives it back its focus.
        var refocus = function() { if (f.state === 1 && document.activeElement !== input) input.focus(); };
        document.addEventListener("touchend", refocus, true);
        document.addEventListener("click", refocus, true);
    }
    f.input.value = UTF8ToString(initial);
    f.state = 1;
    f.box.hidden = false;
    f.input.focus();
});

EM_JS(void, web_field_place, (double x, double y, double w, double h, int ww, int wh), {
    var f = Module.tessoriaField;
    if (!f || ww <= 0 || wh <= 0) return;
    var r = Module.canvas.getBoundingClientRect();
    var sx = r.width / ww, sy = r.height / wh;
    var s = f.box.style;
    s.left = (r.left + x * sx) + "px";
    s.top = (r.top + y * sy) + "px";
    s.width = (w * sx) + "px";
    s.height = (h * sy) + "px";
    s.fontSize = Math.max(12, h * sy * 0.42) + "px";
});

EM_JS(int, web_field_state, (), { var f = Module.tessoriaField; return f ? f.state : 0; });

// Its UTF-8 bytes and their count in `length`: the text may hold a NUL.
EM_JS(char*, web_field_text, (int* length), {
    var f = Module.tessoriaField;
    var text = f ? f.input.value : "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    HEAP32[length >> 2] = stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, web_field_close, (), {
    var f = Module.tessoriaField;
    if (!f) return;
    f.state = 0;
    f.input.blur();
    f.box.hidden = true;
    // A message about the last answer has been read once the next one is given.
    if (Module.tessoriaMessage) Module.tessoriaMessage.box.hidden = true;
    if (Module.canvas) Module.canvas.focus();
});

}  // namespace

void text_field_open(const std::string& initial) { web_field_open(initial.c_str()); }

void text_field_place(double x, double y, double w, double h, int ww, int wh) { web_field_place(x, y, w, h, ww, wh); }

FieldState text_field_state() {
    switch (web_field_state()) {
        case 1: return FieldState::Open;
        case 2: return FieldState::Accepted;
        case 3: return FieldState::Dismissed;
        default: return FieldState::Closed;
    }
}

std::string text_field_text() {
    int length = 0;
    char* text = web_field_text(&length);
    std::string out(text, static_cast<std::size_t>(length));
    std::free(text);
    return out;
}

void text_field_close() { web_field_close(); }

}  // namespace pf::web
