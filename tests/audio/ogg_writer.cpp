/*
 * Synthesises audio and encodes it to Ogg Vorbis with libvorbis and libogg. write_ogg asks a
 * callback for samples chunk by chunk and turns them into packets, and write_pages moves the
 * resulting pages to the file. write_sine_ogg supplies such a callback, and temp_folder a place
 * for the results.
 */
#include "ogg_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include <unistd.h>
#include <vorbis/vorbisenc.h>

namespace audio_test {

namespace {

// With flush, a partly filled page goes out too; without it, libogg decides when a page is ready.
// A page points into the stream's own memory, so it is written before the next libogg call.
void write_pages(ogg_stream_state& os, std::FILE* f, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        std::fwrite(page.header, 1, size_t(page.header_len), f);
        std::fwrite(page.body, 1, size_t(page.body_len), f);
    }
}

}  // namespace

bool write_ogg(const std::string& path, int rate, int channels, long frames,
               const std::function<float(long, int)>& sample) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // The flush ends the header pages here, since Vorbis audio must begin on a fresh page.
    write_pages(os, f, true);

    const long kChunk = 1024;
    // The <= allows one more pass with n == 0, which ends the stream: 2500 frames go in as 1024,
    // 1024, 452 and 0.
    for (long at = 0; at <= frames;) {
        const long n = std::min(kChunk, frames - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = sample(at + i, c);
        }
        vorbis_analysis_wrote(&vd, int(n));  // 0 marks the end of the stream
        at += n;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                write_pages(os, f, false);
            }
        }
        // With n == 0 the position no longer moves, so the loop condition alone would stay true.
        if (n == 0) break;
    }
    write_pages(os, f, true);

    ogg_stream_clear(&os);
    // The block refers to the dsp state, and that to vi, so they are cleared in this order.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
}

bool write_sine_ogg(const std::string& path, int rate, int channels, double seconds, double hz) {
    return write_ogg(path, rate, channels, std::lround(seconds * rate), [&](long i, int) {
        return float(0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    });
}

std::string temp_folder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("tessoria_" + name + "_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id left. A second call with the same name in
    // one process empties the folder too.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace audio_test
