// The save file reader: any bytes parse without fault, and what the store writes reads back as
// the same store. The input is also stored as a value, which must come back unchanged, in a file
// that reads as text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    pf::IniFile parsed;
    parsed.parse(input);
    const std::string text = parsed.serialise();
    pf::IniFile again;
    again.parse(text);
    if (!(again == parsed) || again.serialise() != text) std::abort();
    parsed.read_real("player", "speed", 3);

    pf::IniFile store;
    store.write_string("player", "playername", input);
    pf::IniFile back;
    back.parse(store.serialise());
    if (back.read_string("player", "playername", "") != input) std::abort();
    // Whatever the nickname, the store's own file is text: the boot never takes it for unreadable.
    if (!pf::is_ini_text(store.serialise())) std::abort();
    return 0;
}
