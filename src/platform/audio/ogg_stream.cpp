/*
 * Loads an Ogg Vorbis file into memory and decodes it to stereo floats through libvorbisfile.
 * load_stream opens a temporary reader to check the bytes and copy out rate, channels and length;
 * on failure it returns a stream with ok false and no bytes. A reader must be opened before seek
 * or read has any effect; the decoder then pulls its input through OggMemoryIo at the reader's
 * pos_. read mixes the decoded channels by the weights from fold_weights.
 */
#include "platform/audio/ogg_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/storage.h"
#include "platform/system.h"

namespace pf::audio {

// libvorbisfile reads through these, over the bytes of the stream.
struct OggMemoryIo {
    static size_t read(void* dst, size_t size, size_t count, void* user) {
        auto& r = *static_cast<OggReader*>(user);
        const auto& bytes = r.data_->bytes;
        // The subtraction cannot wrap, because seek and this function both keep pos_ at or below
        // the size.
        const size_t n = std::min(size * count, bytes.size() - r.pos_);
        if (n == 0) return 0;  // an empty file's bytes have no address to copy from
        std::memcpy(dst, bytes.data() + r.pos_, n);
        r.pos_ += n;
        return size ? n / size : 0;
    }
    static int seek(void* user, ogg_int64_t offset, int whence) {
        auto& r = *static_cast<OggReader*>(user);
        const auto size = ogg_int64_t(r.data_->bytes.size());
        ogg_int64_t at = whence == SEEK_SET ? offset
                         : whence == SEEK_CUR ? ogg_int64_t(r.pos_) + offset
                                              : size + offset;
        // The end itself is a valid position: libvorbisfile seeks there to learn the size.
        if (at < 0 || at > size) return -1;
        r.pos_ = size_t(at);
        return 0;
    }
    static long tell(void* user) { return long(static_cast<OggReader*>(user)->pos_); }
};

namespace {

// There is no close callback: the bytes belong to StreamData, so ov_clear must leave them alone.
const ov_callbacks kCallbacks{OggMemoryIo::read, OggMemoryIo::seek, nullptr, OggMemoryIo::tell};

// Where each channel of Vorbis's channel orders goes in a stereo fold-down: 'L' left, 'R' right,
// 'C' both sides at -3 dB, '-' dropped (the LFE channel).
const char* channel_sides(int channels) {
    switch (channels) {
        case 1: return "C";
        case 2: return "LR";
        case 3: return "LCR";
        case 4: return "LRLR";
        case 5: return "LCRLR";
        case 6: return "LCRLR-";
        case 7: return "LCRLRC-";
        case 8: return "LCRLRLR-";
        default: return nullptr;
    }
}

void fold_weights(int channels, std::vector<float>& left, std::vector<float>& right) {
    left.assign(channels, 0.0f);
    right.assign(channels, 0.0f);
    const char* sides = channel_sides(channels);
    for (int c = 0; c < channels; ++c) {
        // Orders beyond eight channels are undefined: alternate the sides.
        const char side = sides ? sides[c] : (c % 2 ? 'R' : 'L');
        if (side == 'L') left[c] = 1;
        if (side == 'R') right[c] = 1;
        if (side == 'C') left[c] = right[c] = channels == 1 ? 1.0f : 0.7071f;
    }
    // Each side sums to unit gain, so a fold-down never clips where the source did not.
    for (auto* w : {&left, &right}) {
        // For six channels the left weights 1, 0.7071, 0, 1, 0, 0 sum to 2.7071 and become about
        // 0.369, 0.261, 0, 0.369, 0, 0.
        float sum = 0;
        for (float x : *w) sum += x;
        if (sum > 0)
            for (float& x : *w) x /= sum;
    }
}

}  // namespace

std::shared_ptr<const StreamData> load_stream(const std::string& path, double silent_length) {
    auto data = std::make_shared<StreamData>();
    data->silent_length = silent_length;
    std::string bytes, why;
    if (const ReadResult r = read_file(path, bytes, &why); r != ReadResult::ok) {
        log("audio: " + path + (r == ReadResult::missing ? " is missing" : " cannot be read (" + why + ")") +
            "; it plays as silence");
        return data;
    }
    data->bytes.assign(bytes.begin(), bytes.end());

    OggReader probe;
    if (!probe.open(*data)) {
        log("audio: " + path + " is not a readable Ogg Vorbis file; it plays as silence");
        data->bytes.clear();
        return data;
    }
    data->ok = true;
    data->rate = probe.rate();
    data->channels = probe.channels();
    data->frames = probe.frames();
    return data;
}

OggReader::~OggReader() { close(); }

// Keeps only a pointer to `data`, which must outlive the open reader with its bytes unchanged.
// pos_ is reset before the library call because that call already reads through the callbacks.
bool OggReader::open(const StreamData& data) {
    close();
    data_ = &data;
    pos_ = 0;
    if (ov_open_callbacks(this, &vf_, nullptr, 0, kCallbacks) != 0) return false;
    open_ = true;
    const vorbis_info* info = ov_info(&vf_, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf_, -1);
    // ov_pcm_total reports an error as a negative number, so the test on frames catches that as
    // well as an empty stream.
    if (!info || info->channels < 1 || info->rate < 1 || frames <= 0 || !ov_seekable(&vf_)) {
        close();
        return false;
    }
    rate_ = int(info->rate);
    channels_ = info->channels;
    frames_ = frames;
    fold_weights(channels_, left_weights_, right_weights_);
    return true;
}

void OggReader::close() {
    // The flag limits ov_clear to a file that did open, and makes a repeated close harmless.
    if (open_) ov_clear(&vf_);
    open_ = false;
}

bool OggReader::seek(int64_t frame) { return open_ && ov_pcm_seek(&vf_, frame) == 0; }

// Returns after the first successful decoder call, so a result below max_frames does not mean the
// end; only 0 does.
int OggReader::read(float* out, int max_frames) {
    if (!open_) return 0;
    // Only holes repeat the loop, and the 64th in one call gives up with 0.
    for (int holes = 0; holes < 64;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf_, &pcm, max_frames, &section);
        if (n == OV_HOLE) {  // a damaged or missing page: step over it
            ++holes;
            continue;
        }
        if (n <= 0) return 0;
        // A chained file may change its channel count from one link to the next.
        const vorbis_info* info = ov_info(&vf_, -1);
        const int channels = info ? info->channels : 0;
        // The number of weights doubles as the channel count they were built for. Without stream
        // info it becomes zero and the frames come out silent.
        if (channels != int(left_weights_.size())) fold_weights(channels, left_weights_, right_weights_);
        for (long i = 0; i < n; ++i) {
            float l = 0, r = 0;
            for (int c = 0; c < channels; ++c) {
                l += pcm[c][i] * left_weights_[c];
                r += pcm[c][i] * right_weights_[c];
            }
            out[2 * i] = l;
            out[2 * i + 1] = r;
        }
        return int(n);
    }
    return 0;
}

}  // namespace pf::audio
