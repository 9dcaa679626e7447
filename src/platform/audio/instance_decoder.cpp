#include "platform/audio/instance_decoder.h"

#include <algorithm>

namespace pf::audio {

namespace {
constexpr int kBlockFrames = 1024;
}

int64_t frames_to_end(int64_t length, int64_t start, int rate) {
    if (start >= length) return 0;
    return ((length - start) * kMixRate + rate - 1) / rate;
}

bool InstanceDecoder::start(std::shared_ptr<const StreamData> data, int64_t start, bool loop) {
    stop();
    if (!data || !data->ok || !reader_.open(*data)) return false;
    start = std::clamp<int64_t>(start, 0, data->frames);
    // A seek the file refuses plays as silence, so the instance keeps the position it was given.
    exhausted_ = start > 0 && !reader_.seek(start);
    data_ = std::move(data);
    loop_ = loop;
    source_at_ = start;
    made_ = 0;
    total_ = frames_to_end(data_->frames, start, data_->rate);
    resampler_.reset(data_->rate);
    block_.resize(kBlockFrames * 2);
    block_frames_ = block_used_ = 0;
    return true;
}

void InstanceDecoder::stop() {
    reader_.close();
    data_.reset();
}

void InstanceDecoder::refill() {
    const int64_t length = data_->frames;
    if (source_at_ >= length && loop_) {
        reader_.seek(0);
        source_at_ = 0;
        exhausted_ = false;
    }
    int n = 0;
    if (source_at_ < length) {
        const int want = int(std::min<int64_t>(kBlockFrames, length - source_at_));
        n = exhausted_ ? 0 : reader_.read(block_.data(), want);
        if (n <= 0) {
            // The file ends before its stated length (a damaged file): the rest is silence, so
            // the instance still lasts as long as the stream says.
            exhausted_ = true;
            n = want;
            std::fill(block_.begin(), block_.begin() + 2 * n, 0.0f);
        }
        source_at_ += n;
    } else {
        // Past the end of a play-once instance: silence lets the filter finish the last frames.
        n = kBlockFrames;
        std::fill(block_.begin(), block_.end(), 0.0f);
    }
    block_frames_ = n;
    block_used_ = 0;
}

int InstanceDecoder::read(float* out, int max_frames) {
    if (!data_) return 0;
    if (!loop_) max_frames = int(std::min<int64_t>(max_frames, total_ - made_));
    int made = 0;
    while (made < max_frames) {
        if (block_used_ == block_frames_) refill();
        int used = 0;
        made += resampler_.process(block_.data() + 2 * block_used_, block_frames_ - block_used_, used,
                                   out + 2 * made, max_frames - made);
        block_used_ += used;
    }
    made_ += made;
    return made;
}

}  // namespace pf::audio
