#include "platform/web/page_message.h"

#include <emscripten.h>

#include <string>

namespace pf::web {

namespace {

// The box lives on Module.tessoriaMessage once made; the text field hides it when it is answered.
EM_JS(void, web_show_message, (const char* text), {
    var m = Module.tessoriaMessage;
    if (!m) {
        m = Module.tessoriaMessage = {};
        var box = m.box = document.createElement("div");
        box.id = "message";
        box.setAttribute("role", "alert");
        var line = m.line = document.createElement("p");
        var ok = document.createElement("button");
        ok.type = "button";
        ok.textContent = "OK";
        box.appendChild(line);
        box.appendChild(ok);
        document.body.appendChild(box);
        // The press must not take the focus (and a phone's keyboard) from the nickname field.
        ok.addEventListener("pointerdown", function(e) { e.preventDefault(); });
        ok.addEventListener("click", function() { box.hidden = true; });
    }
    m.line.textContent = UTF8ToString(text);
    m.box.hidden = false;
});

}  // namespace

void show_page_message(std::string_view text) { web_show_message(std::string(text).c_str()); }

}  // namespace pf::web
