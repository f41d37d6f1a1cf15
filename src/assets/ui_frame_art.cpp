#include "assets/ui_frame_art.h"

#include "assets/shape_painter.h"

namespace assets {
namespace {

using S = ShapePainter;
using glm::vec2;
using glm::vec4;

const vec4 kFrameInk = UiFrameArt::Ink();

UiSpriteRecipe Flat() {
    return {"ui_white", 8, 8, 0, [](S& p) { p.Fill(S::RoundRect({4, 4}, {8, 8}, 0), vec4(1)); }};
}

// A dark panel with a lighter rim, a touch lighter at the top. Only its thin outer edge lets the
// scene through: the body is the translucent face laid on the dark edge colour, which is how it
// looked over the edge anyway (two translucent layers let through 2 % at most), and an opaque body
// lets the renderer leave out whatever it covers.
UiSpriteRecipe Panel(const char* name, unsigned top, unsigned bottom, unsigned rim, float alpha) {
    constexpr int kSize = 64;
    return {name, kSize, kSize, 24, [=](S& p) {
                const S::Shape edge = S::RoundRect({32, 32}, {31, 31}, 20);
                const S::Shape body = S::RoundRect({32, 32}, {29.5f, 29.5f}, 18.5f);
                p.Fill(edge, S::Hex(0x0B1022, alpha));
                p.Fill(body, S::Hex(0x0B1022));
                p.Fill(body, S::VerticalGradient(S::Hex(top, alpha), S::Hex(bottom, alpha), 4, 60));
                p.InnerRim(body, 2.5f, S::Hex(rim, 0.9f));
            }};
}

// A chunky button: dark edge, a darker lip below (it reads as raised), a glossy face.
UiSpriteRecipe Button(const char* name, unsigned top, unsigned bottom, unsigned lip, unsigned rim) {
    constexpr int kSize = 64;
    return {name, kSize, kSize, 24, [=](S& p) {
                p.Fill(S::RoundRect({32, 32}, {31.5f, 31.5f}, 20), kFrameInk);
                p.Fill(S::RoundRect({32, 34}, {29.5f, 28}, 18), S::Hex(lip));
                const S::Shape face = S::RoundRect({32, 29}, {29.5f, 26.5f}, 18);
                p.Fill(face, S::VerticalGradient(S::Hex(top), S::Hex(bottom), 4, 54));
                p.InnerRim(face, 2.5f, S::Hex(rim, 0.85f));
                // Gloss on the upper half of the face.
                p.Fill(S::RoundRect({32, 16}, {24, 9}, 9), vec4(1, 1, 1, 0.22f));
            }};
}

UiSpriteRecipe RoundButton() {
    constexpr int kSize = 96;
    return {"ui_round_button", kSize, kSize, 0, [](S& p) {
                p.Fill(S::Circle({48, 48}, 47), kFrameInk);
                p.Fill(S::Circle({48, 51}, 43), S::Hex(0x1D58A8));
                const S::Shape face = S::Circle({48, 45}, 42);
                p.Fill(face, S::VerticalGradient(S::Hex(0x6CCBFF), S::Hex(0x2A7FE0), 4, 88));
                p.InnerRim(face, 3, S::Hex(0xA8E2FF, 0.8f));
                p.Fill(S::Ellipse({48, 26}, {28, 14}), vec4(1, 1, 1, 0.22f));
            }};
}

UiSpriteRecipe BarBackground() {
    return {"ui_bar_bg", 32, 32, 15, [](S& p) {
                p.Fill(S::RoundRect({16, 16}, {15.5f, 15.5f}, 15.5f), S::Hex(0x0A0F20, 0.85f));
                p.Fill(S::RoundRect({16, 17}, {13, 13}, 13), S::Hex(0x1E2747, 0.9f));
            }};
}

// White so each bar tints it; the shading survives the tint.
UiSpriteRecipe BarFill() {
    return {"ui_bar_fill", 32, 32, 15, [](S& p) {
                const S::Shape body = S::RoundRect({16, 16}, {13, 13}, 13);
                p.Fill(body, S::VerticalGradient(vec4(1), S::Hex(0xC8C8C8), 4, 29));
                // The shine follows the capsule to both ends, so stretching and cutting never show
                // its edge.
                p.Fill(S::Intersect(S::RoundRect({16, 16}, {10.5f, 10.5f}, 10.5f),
                                    S::RoundRect({16, 9}, {16, 3}, 0)),
                       vec4(1, 1, 1, 0.5f));
            }};
}

UiSpriteRecipe Badge() {
    return {"ui_badge", 40, 40, 0, [](S& p) {
                p.Fill(S::Circle({20, 20}, 19), kFrameInk);
                p.Fill(S::Circle({20, 20}, 16.5f),
                       S::VerticalGradient(S::Hex(0xFF6B5A), S::Hex(0xD9261C), 4, 36));
                p.InnerRim(S::Circle({20, 20}, 16.5f), 2.5f, vec4(1, 1, 1, 0.95f));
                p.Fill(S::Capsule({20, 11.5f}, {20, 21.5f}, 2.8f), vec4(1));
                p.Fill(S::Circle({20, 28}, 2.9f), vec4(1));
            }};
}

// The knob of a switch: a white disc with an ink edge, lit from above.
UiSpriteRecipe Knob() {
    return {"ui_knob", 48, 48, 0, [](S& p) {
                p.Fill(S::Circle({24, 25}, 23), kFrameInk);
                const S::Shape face = S::Circle({24, 23}, 20);
                p.Fill(face, S::VerticalGradient(vec4(1), S::Hex(0xD3D8E3), 3, 43));
                p.InnerRim(face, 2, S::Hex(0xFFFFFF, 0.9f));
            }};
}

// The marker over the player's own runner: a gold arrow pointing down, with an ink edge.
UiSpriteRecipe PlayerArrow() {
    return {"ui_player_arrow", 48, 40, 0, [](S& p) {
                const S::Shape arrow = S::Polygon({{6, 6}, {42, 6}, {24, 34}});
                p.Fill(S::Grow(arrow, 3), kFrameInk);
                p.Fill(arrow, S::VerticalGradient(S::Hex(0xFFE27A), S::Hex(0xFFA91F), 6, 34));
                p.InnerRim(arrow, 1.5f, S::Hex(0xFFF4C2, 0.9f));
            }};
}

}  // namespace

std::vector<UiSpriteRecipe> UiFrameArt::Recipes() {
    std::vector<UiSpriteRecipe> out;
    out.push_back(Flat());
    out.push_back(Knob());
    out.push_back(PlayerArrow());
    out.push_back(Panel("ui_panel", 0x243056, 0x1B2440, 0x4B5E96, 0.86f));
    out.push_back(Panel("ui_panel_light", 0x3A4C86, 0x2E3D6C, 0x6379BA, 0.94f));
    out.push_back(Button("ui_button_green", 0x8BE866, 0x3FAE2E, 0x277A1C, 0xC4F7A8));
    out.push_back(Button("ui_button_blue", 0x6CCBFF, 0x2A7FE0, 0x1D58A8, 0xA8E2FF));
    out.push_back(Button("ui_button_orange", 0xFFCB57, 0xFF8A1E, 0xB95210, 0xFFE6A3));
    out.push_back(Button("ui_button_grey", 0xC3C8D0, 0x868D99, 0x5A606B, 0xE4E7EC));
    out.push_back(RoundButton());
    out.push_back(BarBackground());
    out.push_back(BarFill());
    out.push_back(Badge());
    return out;
}

}  // namespace assets
