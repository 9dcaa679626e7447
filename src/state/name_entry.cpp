/*
 * Runs the nickname dialog by polling: a fitting answer ends the entry, any other brings a message
 * and the prompt again.
 */
#include "state/name_entry.h"

#include "platform/system.h"
#include "state/name_text.h"

void name_entry::start(Language language) {
    language_ = language;
    asking_ = true;
    pf::ask_text(name_text[index(language_)][0], "");
}

std::optional<std::string> name_entry::poll() {
    if (!asking_) return std::nullopt;
    std::optional<std::string> answer = pf::text_answer();
    if (!answer) return std::nullopt;
    if (name_fits(*answer)) {
        asking_ = false;
        return answer;
    }
    const auto& text = name_text[index(language_)];
    const int length = name_length(*answer);
    // A 20-character answer shows its 20 between messages 2 and 3; asking_ stays true, so polling
    // goes on.
    pf::show_dialog_message(length == 0 ? std::string(text[1]) : text[2] + std::to_string(length) + text[3]);
    pf::ask_text(text[0], "");
    return std::nullopt;
}
