// The renderer's textures: ids that batches carry, with their sizes, and the GPU's objects
// behind them when there is a GPU.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/device.h"

namespace pf::render {

class Textures {
public:
    void set_device(Device* d) { device_ = d; }
    // A new texture; without a device only its size is kept.
    int create(int w, int h, int channels, const std::uint8_t* pixels) {
        sizes_.push_back({w, h});
        gpu_.push_back(device_ ? device_->create_texture(w, h, channels, pixels) : -1);
        return int(sizes_.size()) - 1;
    }
    void update(int id, int x, int y, int w, int h, const std::uint8_t* pixels, int stride) {
        if (device_ && id >= 0 && id < int(gpu_.size())) device_->update_texture(gpu_[id], x, y, w, h, pixels, stride);
    }
    int width(int id) const { return sizes_[id].w; }
    int height(int id) const { return sizes_[id].h; }
    const std::vector<int>& gpu_ids() const { return gpu_; }

private:
    struct Size {
        int w, h;
    };
    Device* device_ = nullptr;
    std::vector<Size> sizes_;
    std::vector<int> gpu_;
};

}  // namespace pf::render
