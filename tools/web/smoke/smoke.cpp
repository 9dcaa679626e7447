// Browser-library smoke test: one real use of every library the game links, built by emcc
// against the libraries of tools/web/build_libs.sh and run under node. Not part of the game.
// Prints each library's version and what it did; exits non-zero on the first failure.
//
// Usage: node --no-experimental-fetch web_smoke.js [font file]   (node's own file system: NODERAWFS)

#include <SDL.h>
#include <box2d/box2d.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <ogg/ogg.h>
#include <png.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Shared by all the tests below: a failed check is counted and the run goes on, and main turns a
// count above zero into exit code 1.
int failures = 0;

void check(bool ok, const char* what) {
    std::printf("  %s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures;
}

void smoke_sdl() {
    SDL_version v;
    SDL_GetVersion(&v);
    std::printf("SDL %d.%d.%d\n", v.major, v.minor, v.patch);
    // Timer and events need no window or canvas, so this much of SDL can start under node.
    check(SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0, "SDL_Init without video");
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    // The push copies e into the queue, so the poll can write the event back into the same
    // variable. The order of the && operands matters: push, poll, then the look at the type.
    check(SDL_PushEvent(&e) == 1 && SDL_PollEvent(&e) == 1 && e.type == SDL_USEREVENT,
          "an event round-trips through the queue");
    SDL_Quit();
}

void smoke_zlib() {
    std::printf("zlib %s\n", zlibVersion());
    const char text[] = "tessoria tessoria tessoria tessoria tessoria";
    // compressBound gives the worst-case size, so compress cannot run out of room. Both length
    // variables go in as the buffer's capacity and come back as the bytes really written. sizeof
    // text counts the closing zero, so that is compared too.
    std::vector<Bytef> packed(compressBound(sizeof text));
    uLongf packed_len = packed.size();
    char back[sizeof text] = {};
    uLongf back_len = sizeof back;
    check(compress(packed.data(), &packed_len, reinterpret_cast<const Bytef*>(text), sizeof text) == Z_OK &&
              uncompress(reinterpret_cast<Bytef*>(back), &back_len, packed.data(), packed_len) == Z_OK &&
              std::memcmp(back, text, sizeof text) == 0,
          "compress and uncompress round-trip");
}

void smoke_png() {
    png_uint_32 v = png_access_version_number();
    // The number packs the version as major * 10000 + minor * 100 + release: 10640 prints as
    // 1.6.40.
    std::printf("libpng %u.%u.%u\n", v / 10000, v / 100 % 100, v % 100);
    const png_uint_32 w = 4, h = 3;
    std::vector<png_byte> rgba(w * h * 4);
    // The 48 bytes all differ, even where the product wraps (47 * 7 = 329 is stored as 73), so
    // swapped channels or rows would show up in the comparison.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<png_byte>(i * 7);

    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = w;
    out.height = h;
    out.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out the size; the second call writes into a
    // buffer of that size. A row stride of 0 means rows packed without padding.
    bool ok = png_image_write_to_memory(&out, nullptr, &size, 0, rgba.data(), 0, nullptr) != 0;
    std::vector<png_byte> file(size);
    ok = ok && png_image_write_to_memory(&out, file.data(), &size, 0, rgba.data(), 0, nullptr) != 0;

    png_image in{};
    in.version = PNG_IMAGE_VERSION;
    std::vector<png_byte> back(w * h * 4);
    ok = ok && png_image_begin_read_from_memory(&in, file.data(), size) != 0;
    // The begin call filled in the format found in the file. Setting it again before the finish
    // call asks for four bytes per pixel, which is what the buffer is sized for.
    in.format = PNG_FORMAT_RGBA;
    ok = ok && in.width == w && in.height == h &&
         png_image_finish_read(&in, nullptr, back.data(), 0, nullptr) != 0 && back == rgba;
    check(ok, "a 4x3 RGBA image is written and read back unchanged");

    // libpng reports errors by longjmp: a broken file must come back as a failure, not a crash.
    std::vector<png_byte> broken(file.begin(), file.begin() + 40);
    png_image bad{};
    bad.version = PNG_IMAGE_VERSION;
    // The signature (8 bytes) and the IHDR chunk (25) end at byte 33, so the cut at 40 leaves the
    // header whole and breaks off inside the next chunk. Either the begin or the finish call may
    // notice, and both count as a rejection.
    bool rejected = png_image_begin_read_from_memory(&bad, broken.data(), broken.size()) == 0 ||
                    png_image_finish_read(&bad, nullptr, back.data(), 0, nullptr) == 0;
    std::printf("  a PNG cut after 40 bytes: \"%s\"\n", bad.message);
    png_image_free(&bad);
    check(rejected, "a cut-off file is rejected through libpng's longjmp");
}

// font_path may be null: then only the version and the refusal of a non-font are tested, and no
// glyph is rendered.
void smoke_freetype(const char* font_path) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        check(false, "FT_Init_FreeType");
        return;
    }
    FT_Int a, b, c;
    FT_Library_Version(lib, &a, &b, &c);
    std::printf("FreeType %d.%d.%d\n", a, b, c);
    const unsigned char not_a_font[16] = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    FT_Face face = nullptr;
    // The ten characters are followed by six zero bytes. A refused buffer must also leave face
    // null, since a face handed out here would have to be released.
    FT_Error refused = FT_New_Memory_Face(lib, not_a_font, sizeof not_a_font, 0, &face);
    std::printf("  FT_New_Memory_Face on 16 bytes of text: error 0x%02x\n", refused);
    check(refused != 0 && face == nullptr, "a buffer that is no font is refused");
    if (font_path) {
        bool ok = FT_New_Face(lib, font_path, 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, 48) == 0;
        // Index 0 means the font lacks the character. It has to be ruled out, or the font's
        // placeholder glyph could be rendered and pass for the real one.
        FT_UInt index = ok ? FT_Get_Char_Index(face, 0x904A) : 0;  // 遊, one of the game's own texts
        // FT_LOAD_NO_BITMAP skips any bitmap embedded in the font, so the outline is loaded and
        // FT_Render_Glyph has to rasterise it.
        ok = ok && index != 0 && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0 &&
             FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
        if (ok)
            std::printf("  %s: %s, glyph U+904A %ux%u\n", font_path, face->family_name,
                        face->glyph->bitmap.width, face->glyph->bitmap.rows);
        // ok comes first because face can still be null when it is false.
        check(ok && face->glyph->bitmap.width > 20, "the font's glyph U+904A renders at 48 px");
        // The face can be open although a later step failed, so this tests face and not ok.
        if (face) FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
}

// A read position in a byte buffer that it does not own: the vector must outlive the decoder
// reading from it. pos stays at or below the buffer's size.
struct Memory {
    const std::vector<unsigned char>* data;
    size_t pos;
};

// Follows fread's contract for vorbisfile: copies what is left at most, moves the position on and
// returns the number of whole items. With 10 bytes left, a request for 4096 items of size 1
// returns 10 and the next one 0, which means the end. The last line keeps a size of 0 from
// dividing.
size_t mem_read(void* dst, size_t size, size_t n, void* src) {
    auto* m = static_cast<Memory*>(src);
    size_t bytes = std::min(size * n, m->data->size() - m->pos);
    std::memcpy(dst, m->data->data() + m->pos, bytes);
    m->pos += bytes;
    return size ? bytes / size : 0;
}

// A quarter second of a 440 Hz tone, encoded with libvorbisenc into an Ogg stream in memory.
std::vector<unsigned char> encode_tone(long rate, int frames) {
    std::vector<unsigned char> file;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // One channel at variable bit rate, quality 0.4. If the encoder refuses the setup, the empty
    // vector tells smoke_vorbis so.
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) return file;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet head, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
    // The decoder needs the three header packets in this order before any audio. They are flushed
    // out below, so that audio begins on a fresh page.
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    // A page only points into memory of the stream state, which later calls reuse, so its bytes
    // are copied at once.
    auto put = [&](const ogg_page& p) {
        file.insert(file.end(), p.header, p.header + p.header_len);
        file.insert(file.end(), p.body, p.body + p.body_len);
    };
    while (ogg_stream_flush(&os, &page)) put(page);
    float** buf = vorbis_analysis_buffer(&vd, frames);
    for (int i = 0; i < frames; ++i) buf[0][i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / rate);
    vorbis_analysis_wrote(&vd, frames);
    // Zero frames mark the end of the input. Without it the last blocks would not come out, and
    // the end position that trims the decoded length to the exact frame count would be missing.
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet op;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        // No packet is taken here because the bitrate calls below hand the finished packets out.
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &op)) {
            ogg_stream_packetin(&os, &op);
            while (ogg_stream_pageout(&os, &page)) put(page);
        }
    }
    while (ogg_stream_flush(&os, &page)) put(page);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    // The dsp state refers to vi, so it is cleared before the info.
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return file;
}

void smoke_vorbis() {
    std::printf("%s (libogg has no version call)\n", vorbis_version_string());
    ogg_stream_state os;
    check(ogg_stream_init(&os, 7) == 0 && ogg_stream_clear(&os) == 0, "ogg_stream_init");

    // Without seek and tell the stream is read once from front to back, and without close the
    // buffer stays with the caller.
    const ov_callbacks memory_io = {mem_read, nullptr, nullptr, nullptr};
    std::vector<unsigned char> empty;
    Memory nothing{&empty, 0};
    OggVorbis_File vf;
    check(ov_open_callbacks(&nothing, &vf, nullptr, 0, memory_io) < 0, "ov_open_callbacks on nothing fails");

    const long rate = 48000;
    // 12000 frames hold exactly 110 periods of 440 Hz, so the expected rms is the amplitude over
    // the square root of two with no partial period.
    const int frames = rate / 4;
    std::vector<unsigned char> file = encode_tone(rate, frames);
    Memory song{&file, 0};
    bool ok = !file.empty() && ov_open_callbacks(&song, &vf, nullptr, 0, memory_io) == 0;
    long decoded = 0;
    double energy = 0;
    if (ok) {
        float** pcm;
        int section;
        long n;
        // Each call yields up to 1024 frames, often fewer. 0 is the end and a negative value an
        // error, so n has to be looked at again after the loop.
        while ((n = ov_read_float(&vf, &pcm, 1024, &section)) > 0) {
            for (long i = 0; i < n; ++i) energy += double(pcm[0][i]) * pcm[0][i];
            decoded += n;
        }
        ok = n == 0 && ov_info(&vf, -1)->rate == rate;
        ov_clear(&vf);
    }
    double rms = decoded ? std::sqrt(energy / decoded) : 0;
    std::printf("  %zu bytes of Ogg Vorbis, %ld frames decoded, rms %.3f\n", file.size(), decoded, rms);
    // The expected level is 0.5 / 1.414 = 0.354. The codec is lossy, so the level has a margin of
    // 0.03 while the length must match exactly.
    check(ok && decoded == frames && std::fabs(rms - 0.5 / std::sqrt(2.0)) < 0.03,
          "a tone encoded with vorbisenc decodes with vorbisfile to the same length and level");
}

void smoke_box2d() {
    // Box2D 2.4.1 still reports 2.4.0 in b2_version.
    std::printf("Box2D %d.%d.%d\n", b2_version.major, b2_version.minor, b2_version.revision);
    b2World world(b2Vec2(0.0f, -10.0f));
    // A default body definition is static and sits at the origin, so gravity does not move the
    // floor.
    b2BodyDef ground_def;
    b2Body* ground = world.CreateBody(&ground_def);
    b2PolygonShape floor;
    // The arguments are half sizes: the floor is 100 m wide and 2 m high, with its top at y = 1.
    floor.SetAsBox(50.0f, 1.0f);
    ground->CreateFixture(&floor, 0.0f);
    b2BodyDef ball_def;
    ball_def.type = b2_dynamicBody;
    ball_def.position.Set(0.0f, 10.0f);
    b2Body* ball = world.CreateBody(&ball_def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    ball->CreateFixture(&circle, 1.0f);
    // 240 steps make 4 s. Falling 8.5 m at 10 m/s² takes about 1.3 s, which leaves time to settle.
    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60.0f, 8, 3);
    float y = ball->GetPosition().y;
    std::printf("  a ball dropped from 10 m rests at %.2f m\n", y);
    // At rest the centre lies one radius above the floor's top: 1 + 0.5 = 1.5. The margin allows
    // for the small gap or overlap the solver leaves.
    check(std::fabs(y - 1.5f) < 0.05f, "the ball falls and comes to rest on the floor");
}

void smoke_glm() {
    std::printf("GLM %d\n", GLM_VERSION);
    glm::mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    // The camera looks down negative z, so the far plane at distance 100 is z = -100. Depth is z /
    // w after the projection.
    glm::vec4 p = proj * glm::vec4(0.0f, 0.0f, -100.0f, 1.0f);
    check(std::fabs(p.z / p.w - 1.0f) < 1e-4f, "perspective maps the far plane to depth 1");
}

}  // namespace

int main(int argc, char** argv) {
    smoke_sdl();
    smoke_zlib();
    smoke_png();
    // The font path is optional; without an argument the glyph test is left out.
    smoke_freetype(argc > 1 ? argv[1] : nullptr);
    smoke_vorbis();
    smoke_box2d();
    smoke_glm();
    if (failures) {
        std::printf("web smoke: %d check(s) failed\n", failures);
        return 1;
    }
    std::printf("web smoke: every library works\n");
    return 0;
}
