// The driver's one finger, in logical screen coordinates. Each backend delivers it its own way:
// the headless session's scripted pointers, or SDL touch events in the real window.
#pragma once

namespace pf::headless {
class Session;
}

namespace soak {

class Finger {
public:
    virtual ~Finger() = default;
    virtual void down(double x, double y) = 0;
    virtual void move(double x, double y) = 0;
    virtual void up(double x, double y) = 0;
};

class HeadlessFinger final : public Finger {
public:
    explicit HeadlessFinger(pf::headless::Session& session) : session_(session) {}
    void down(double x, double y) override;
    void move(double x, double y) override;
    void up(double x, double y) override;

private:
    pf::headless::Session& session_;
};

// Touch events put into SDL's queue; must be used from the game's thread.
class SdlFinger final : public Finger {
public:
    void down(double x, double y) override;
    void move(double x, double y) override;
    void up(double x, double y) override;
};

}  // namespace soak
