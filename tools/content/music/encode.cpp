/*
 * Measures the loudness of a stereo buffer, compresses it to Ogg Vorbis in a string and decodes
 * such a string back to samples. The encoder pushes samples through libvorbis, collects packets
 * into Ogg pages and appends each page to the result. The decoder lets vorbisfile pull bytes
 * through callbacks over a Reader, so no file on disk is involved. Decoding an encoded song and
 * measuring the result shows what compression did to its level.
 */
#include "encode.h"

#include <ebur128.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace content::music {

// Feeds the library interleaved blocks of up to 4096 frames. Without with_peak the costlier
// oversampling is skipped and peak_db keeps its default.
Loudness measure(const Stereo& a, bool with_peak) {
    ebur128_state* st =
        ebur128_init(2, kSampleRate, EBUR128_MODE_I | (with_peak ? EBUR128_MODE_TRUE_PEAK : 0));
    std::vector<float> inter(2 * 4096);
    for (size_t k0 = 0; k0 < a.frames(); k0 += 4096) {
        const size_t n = std::min<size_t>(4096, a.frames() - k0);
        for (size_t k = 0; k < n; ++k) {
            inter[2 * k] = a.l[k0 + k];
            inter[2 * k + 1] = a.r[k0 + k];
        }
        ebur128_add_frames_float(st, inter.data(), n);
    }
    Loudness out;
    // For silence the library reports negative infinity here, which replaces the -70 default.
    ebur128_loudness_global(st, &out.lufs);
    if (with_peak) {
        double p0 = 0, p1 = 0;
        ebur128_true_peak(st, 0, &p0);
        ebur128_true_peak(st, 1, &p1);
        // The louder channel counts. The peaks are linear, so 0.5 becomes about -6 dB, and
        // gain_to_db's floor turns a zero peak into -240.
        out.peak_db = gain_to_db(std::max(p0, p1));
    }
    ebur128_destroy(&st);
    return out;
}

std::string encode_ogg(const Stereo& a, double quality, int serial, const std::string& title,
                       const std::string& artist) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, kSampleRate, static_cast<float>(quality));
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", artist.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    std::string out;
    ogg_page og;
    ogg_packet op, oc, ocode;
    vorbis_analysis_headerout(&vd, &vc, &op, &oc, &ocode);
    ogg_stream_packetin(&os, &op);
    ogg_stream_packetin(&os, &oc);
    ogg_stream_packetin(&os, &ocode);
    // Flushing rather than waiting for full pages ends the header pages here, because Vorbis audio
    // has to begin on a fresh page.
    while (ogg_stream_flush(&os, &og)) {
        out.append(reinterpret_cast<const char*>(og.header), og.header_len);
        out.append(reinterpret_cast<const char*>(og.body), og.body_len);
    }
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        const size_t n = std::min<size_t>(1024, a.frames() - pos);
        if (n == 0) {
            // A zero-length write tells the encoder that the input has ended; it then releases its
            // remaining blocks and marks the last packet, which is what sets eos below.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::memcpy(buf[0], a.l.data() + pos, n * sizeof(float));
            std::memcpy(buf[1], a.r.data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // One write may complete no block or several, so each stage is drained before more samples
        // go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    out.append(reinterpret_cast<const char*>(og.header), og.header_len);
                    out.append(reinterpret_cast<const char*>(og.body), og.body_len);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Teardown runs opposite to setup; vi goes last because the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

namespace {

// Borrows the string, which must outlive the decoder. pos stays within 0..size, so the subtraction
// in read_cb cannot wrap.
struct Reader {
    const std::string* bytes;
    size_t pos;
};

// Follows fread: copies what is left at most and returns whole items, 0 at the end.
size_t read_cb(void* dst, size_t size, size_t count, void* src) {
    Reader* r = static_cast<Reader*>(src);
    const size_t n = std::min(size * count, r->bytes->size() - r->pos);
    std::memcpy(dst, r->bytes->data() + r->pos, n);
    r->pos += n;
    return size ? n / size : 0;
}

// Follows fseek: a target outside the string returns -1 and leaves pos alone, while the position
// just past the last byte is allowed.
int seek_cb(void* src, ogg_int64_t offset, int whence) {
    Reader* r = static_cast<Reader*>(src);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? r->pos : r->bytes->size();
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes->size())) return -1;
    r->pos = static_cast<size_t>(to);
    return 0;
}

long tell_cb(void* src) { return static_cast<long>(static_cast<Reader*>(src)->pos); }

}  // namespace

Stereo decode_ogg(const std::string& bytes) {
    Reader reader{&bytes, 0};
    OggVorbis_File vf;
    Stereo out;
    // No close callback, since the caller owns the bytes.
    const ov_callbacks cb = {read_cb, seek_cb, nullptr, tell_cb};
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return out;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // n counts frames per channel. Zero is the end and a negative value an error; both stop
        // the loop and keep what was decoded so far. The stream must have two channels, as pcm[1]
        // is read.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        out.l.insert(out.l.end(), pcm[0], pcm[0] + n);
        out.r.insert(out.r.end(), pcm[1], pcm[1] + n);
    }
    ov_clear(&vf);
    return out;
}

}  // namespace content::music
