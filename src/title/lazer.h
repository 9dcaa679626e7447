// Light segments: creators that fly through a target point at 100 px per frame per moving axis
// and leave a static segment there, the flickering static segments themselves, and the
// drifting sparks that buttons raise in bursts.
//
// Launching is fire-and-forget: launch<lazer_w_creator64>(x, y) and the segment appears at
// (x, y) thirty frames later, and stays until the screen is left.
#pragma once
#include <string_view>

#include "platform/engine.h"
#include "platform/types.h"

// ---- Static segments -----------------------------------------------------------------------
// A segment standing centred on its point, flickering, drawn additively.
class lazer_segment : public pf::Object {
public:
    lazer_segment(std::string_view image_name, double at_x, double at_y);
    void on_step() override;
    void on_draw() override;
};

// The select family also slides with the select screen's panel: x = start_x - dif_x.
class select_segment : public lazer_segment {
public:
    select_segment(std::string_view image_name, double at_x, double at_y);
    void on_step() override;
    double start_x;
};

// The static kinds; each is made by the creator of the same family below.
struct lazer_w64 final : lazer_segment {
    lazer_w64(double at_x, double at_y) : lazer_segment("lazer_w64", at_x, at_y) {}
};
struct lazer_w500 final : lazer_segment {
    lazer_w500(double at_x, double at_y) : lazer_segment("lazer_w500", at_x, at_y) {}
};
struct lazer_h64 final : lazer_segment {
    lazer_h64(double at_x, double at_y) : lazer_segment("lazer_h64", at_x, at_y) {}
};
struct lazer_h128 final : lazer_segment {
    lazer_h128(double at_x, double at_y) : lazer_segment("lazer_h128", at_x, at_y) {}
};
struct lazer_d64 final : lazer_segment {
    lazer_d64(double at_x, double at_y) : lazer_segment("lazer_d64", at_x, at_y) {}
};
struct lazer_u64 final : lazer_segment {
    lazer_u64(double at_x, double at_y) : lazer_segment("lazer_u64", at_x, at_y) {}
};
struct select_lazer_w400 final : select_segment {
    select_lazer_w400(double at_x, double at_y) : select_segment("select_lazer_w400", at_x, at_y) {}
};
struct select_lazer_h400 final : select_segment {
    select_lazer_h400(double at_x, double at_y) : select_segment("select_lazer_h400", at_x, at_y) {}
};
struct select_lazer_u128 final : select_segment {
    select_lazer_u128(double at_x, double at_y) : select_segment("select_lazer_u128", at_x, at_y) {}
};

// ---- Creators ------------------------------------------------------------------------------
// A moving light on the line through (to_x, to_y) along its direction (negated while reverse is
// nonzero). Life: 30 updates inbound, the segment made as timeline reaches 0, 30 outbound.
class lazer_creator : public pf::Object {
public:
    lazer_creator(std::string_view image_name, double dir_x, double dir_y);
    void on_step() override;
    void on_draw() override;

    double to_x = 0, to_y = 0;
    double h = 100, v = 100;  // step per frame on x and on y
    double timeline = -30;
    double reverse = 0;

private:
    virtual void leave_segment() = 0;
    double dir_x_, dir_y_;
};

template <class Segment>
class lazer_creator_of : public lazer_creator {
public:
    using lazer_creator::lazer_creator;

private:
    void leave_segment() override { pf::world().create<Segment>(to_x, to_y); }
};

// The creator kinds and their directions of travel (y grows downward).
struct lazer_w_creator64 final : lazer_creator_of<lazer_w64> {
    lazer_w_creator64() : lazer_creator_of("lazer_w_creator64", 1, 0) {}
};
struct lazer_w_creator500 final : lazer_creator_of<lazer_w500> {
    lazer_w_creator500() : lazer_creator_of("lazer_w_creator500", 1, 0) {}
};
struct lazer_h_creator64 final : lazer_creator_of<lazer_h64> {
    lazer_h_creator64() : lazer_creator_of("lazer_h_creator64", 0, 1) {}
};
struct lazer_h_creator128 final : lazer_creator_of<lazer_h128> {
    lazer_h_creator128() : lazer_creator_of("lazer_h_creator128", 0, 1) {}
};
struct lazer_d_creator64 final : lazer_creator_of<lazer_d64> {
    lazer_d_creator64() : lazer_creator_of("lazer_d_creator64", 1, 1) {}
};
struct lazer_u_creator64 final : lazer_creator_of<lazer_u64> {
    lazer_u_creator64() : lazer_creator_of("lazer_u_creator64", 1, -1) {}
};
struct select_lazer_w final : lazer_creator_of<select_lazer_w400> {
    select_lazer_w() : lazer_creator_of("select_lazer_w", 1, 0) {}
};
struct select_lazer_h final : lazer_creator_of<select_lazer_h400> {
    select_lazer_h() : lazer_creator_of("select_lazer_h", 0, 1) {}
};
struct select_lazer_u final : lazer_creator_of<select_lazer_u128> {
    select_lazer_u() : lazer_creator_of("select_lazer_u", 1, -1) {}
};

// Launches a creator of a kind: created off screen at (-100, -100), aimed at (to_x, to_y).
template <class Creator>
void launch(double to_x, double to_y, double reverse = 0) {
    Creator* c = pf::world().create<Creator>();
    c->to_x = to_x;
    c->to_y = to_y;
    c->reverse = reverse;
}

// ---- Sparks --------------------------------------------------------------------------------
// A light point drifting one pixel per frame in a random direction until it leaves the screen.
class lazer_point : public pf::Object {
public:
    lazer_point(double at_x, double at_y);
    void on_step() override;
    void on_draw() override;

    double gd;  // direction in degrees: 0 right, 90 up the screen
};
