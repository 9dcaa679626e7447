// An Ogg Vorbis file held in memory, and a reader over it. Each playing instance opens its own
// reader on the shared bytes, so instances of one stream decode independently.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

namespace pf::audio {

struct StreamData {
    std::vector<unsigned char> bytes;
    bool ok = false;        // false: the file was missing or unreadable; the stream is silent
    int rate = 48000;       // source frames per second
    int channels = 0;
    int64_t frames = 0;     // length in source frames
    double silent_length = 0;

    double length_seconds() const { return ok ? double(frames) / rate : silent_length; }
};

// Reads and checks `path`. Never fails: an unreadable file gives a silent stream and a log line.
std::shared_ptr<const StreamData> load_stream(const std::string& path, double silent_length);

// Decodes a stream's bytes into stereo frames at the source rate (mono to both sides, more than
// two channels folded down).
class OggReader {
public:
    OggReader() = default;
    ~OggReader();
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    bool open(const StreamData& data);
    // The format of the first link, after a successful open.
    int rate() const { return rate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    void close();
    bool seek(int64_t frame);
    // Up to `max_frames` stereo frames into `out`; 0 at the end of the data (or on a fault the
    // decoder cannot step over).
    int read(float* out, int max_frames);

private:
    OggVorbis_File vf_{};
    bool open_ = false;
    size_t pos_ = 0;                  // read position in the bytes, for the callbacks
    const StreamData* data_ = nullptr;
    int rate_ = 0, channels_ = 0;
    int64_t frames_ = 0;
    std::vector<float> left_weights_, right_weights_;

    friend struct OggMemoryIo;
};

}  // namespace pf::audio
