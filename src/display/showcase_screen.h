// The first screen until the boot screen exists: shows what the engine and the content can do
// (art, the three fonts in three scripts, outlined and revealed texts, a 3D lane field, music).
#pragma once
#include "platform/engine.h"

class showcase_screen : public pf::Object {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_draw_gui() override;

    double timeline = 0;

private:
    void draw_field() const;
    void draw_gallery() const;
    void draw_texts() const;
};
