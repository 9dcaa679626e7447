// Opening a music stream: the input is the .ogg file. It is read and checked the way the game
// opens every stream, and a stream that opens is decoded a little from its start and from a
// seek, as a playing instance does. Any bytes give either a silent stream or a stream with a
// format whose reads stay within the frames asked for.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/ogg_stream.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken stream invariant: %s\n", what);
    std::abort();
}

// The file of the input being run; removed after it, so that nothing stays behind.
const std::string& file_path() {
    static const std::string path = "/tmp/tessoria-fuzz-ogg-" + std::to_string(::getpid()) + ".ogg";
    return path;
}

// The first few blocks of stereo frames.
void decode_some(pf::audio::OggReader& reader) {
    float block[2 * 1024];
    for (int i = 0; i < 4; ++i) {
        const int n = reader.read(block, 1024);
        require(n >= 0 && n <= 1024, "a read gives at most the frames asked for");
        if (n == 0) break;
    }
}

// Opens the input as the game opens a stream, then decodes a little from the start and from a seek.
void open_and_decode() {
    const auto stream = pf::audio::load_stream(file_path(), 2.5);
    if (!stream->ok) {
        require(stream->bytes.empty() && stream->length_seconds() == 2.5, "a stream that fails is silent");
        return;
    }
    require(stream->rate > 0 && stream->channels > 0 && stream->frames > 0, "an open stream has a format");
    pf::audio::OggReader reader;
    require(reader.open(*stream), "a stream that loaded opens again");
    decode_some(reader);
    if (reader.seek(stream->frames / 2)) decode_some(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(file_path().c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) == 0 && written) open_and_decode();
    std::remove(file_path().c_str());
    return 0;
}
