/*
 * Paints the icons in code on a 96 by 96 canvas where y grows downward. Recipes() pairs a sprite
 * name with a painter function, and nothing is drawn until a recipe's function is called with a
 * ShapePainter. The painters work back to front: they lay an ink silhouette first, then cover its
 * inside with gradients and highlights, so the order of the fills decides what stays visible. The
 * ink colour is the one the frames use, and the only state the painters share is constant.
 */
#include "assets/ui_icon_art.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

#include "assets/shape_painter.h"
#include "assets/ui_frame_art.h"

namespace assets {
namespace {

using S = ShapePainter;
using glm::vec2;
using glm::vec4;

constexpr int kIcon = 96;
// Shapes must stop at least this far from the canvas edge to keep their ink whole: a coin of
// radius 42 around 48 ends at 90, and its ink at 94 of 96.
constexpr float kIconOutline = 4.0f;
const vec4 kIconInk = UiFrameArt::Ink();
const vec4 kShine(1, 1, 1, 0.45f);

// The zero stands where the stretchable frames give their nine-slice border. The painters write
// their coordinates for kIcon, so passing another size calls for a painter drawn to that size.
UiSpriteRecipe Icon(const char* name, std::function<void(S&)> paint, int size = kIcon) {
    return {name, size, size, 0, std::move(paint)};
}

// Call this before the colour fills, since ink laid later would cover them. Passing the union of
// all parts gives one line around the whole figure, with no ink where the parts meet.
void Outline(S& p, const S::Shape& silhouette, float width = kIconOutline) {
    p.Fill(silhouette, kIconInk, width);
}

// Corners of a star around `c`, the first point straight up.
std::vector<vec2> StarCorners(vec2 c, float outer, float inner, int points = 5) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // The multiplication by a float comes first, so the division by `points` is not an integer
        // one. Five points step by 36 degrees from -90, and with y growing downward -90 is the
        // top.
        const float a = std::numbers::pi_v<float> * i / points - std::numbers::pi_v<float> / 2;
        // Even corners are tips and odd ones notches: for c = (48, 52), outer 38, inner 17, corner
        // 0 is (48, 14) and corner 1 lies 17 from the centre at -54 degrees.
        const float r = i % 2 == 0 ? outer : inner;
        v.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return v;
}

// The palettes below fill this by position, so a change in the order of the fields would swap
// colours without an error.
struct CoinColours {
    unsigned rimTop, rimBottom, faceTop, faceBottom, emboss;
};

// All measures derive from `r`, so the coin scales as a whole. With r = 42 the face has radius
// 33.6 and the star's tips reach 18.9 from the centre.
void Coin(S& p, vec2 c, float r, const CoinColours& k) {
    Outline(p, S::Circle(c, r));
    p.Fill(S::Circle(c, r),
           S::VerticalGradient(S::Hex(k.rimTop), S::Hex(k.rimBottom), c.y - r, c.y + r));
    const S::Shape face = S::Circle(c, r * 0.8f);
    // The gradient spans the rim's height, not the face's, so the smaller face shows only its
    // middle part, from 10 % to 90 %.
    p.Fill(face, S::VerticalGradient(S::Hex(k.faceTop), S::Hex(k.faceBottom), c.y - r, c.y + r));
    p.InnerRim(face, r * 0.06f, S::Hex(k.emboss));
    // A raised star in the middle of the face.
    p.Fill(S::Polygon(StarCorners(c + vec2(0, 1), r * 0.45f, r * 0.2f)), S::Hex(k.emboss));
    // Covers the darker star just drawn one pixel lower, leaving a thin shadow under the edges
    // that makes the star look raised.
    p.Fill(S::Polygon(StarCorners(c, r * 0.45f, r * 0.2f)), S::Hex(k.faceTop));
    p.Fill(S::Rotate(S::Ellipse(c + vec2(-r * 0.35f, -r * 0.45f), {r * 0.28f, r * 0.13f}), c, -35),
           kShine);
}

const CoinColours kGold{0xF2B233, 0xB8700A, 0xFFE36B, 0xF4B52C, 0xD08A12};
const CoinColours kGreyCoin{0xB4BAC3, 0x7A818C, 0xDDE1E6, 0xA9B0BA, 0x8D949F};

void Gem(S& p) {
    const std::vector<vec2> outline = {{18, 36}, {32, 18}, {64, 18}, {78, 36}, {48, 80}};
    Outline(p, S::Polygon(outline));
    // This base colour remains visible as the middle lower facet, the triangle (38, 36), (58, 36),
    // (48, 80), which has no fill of its own. It also lies under the seams between the other
    // facets.
    p.Fill(S::Polygon(outline), S::Hex(0x29BEE3));
    p.Fill(S::Polygon({{18, 36}, {32, 18}, {38, 36}}), S::Hex(0x9DF6FF));
    p.Fill(S::Polygon({{32, 18}, {64, 18}, {58, 36}, {38, 36}}), S::Hex(0xCFFCFF));
    p.Fill(S::Polygon({{64, 18}, {78, 36}, {58, 36}}), S::Hex(0x55DDF5));
    p.Fill(S::Polygon({{18, 36}, {38, 36}, {48, 80}}), S::Hex(0x4FD6F0));
    p.Fill(S::Polygon({{58, 36}, {78, 36}, {48, 80}}), S::Hex(0x128FC2));
    // A glint at the upper right.
    p.Fill(S::Polygon(StarCorners({70, 16}, 10, 2.5f, 4)), vec4(1));
}

void Bolt(S& p) {
    const S::Shape bolt =
        S::Polygon({{58, 6}, {20, 54}, {44, 54}, {34, 90}, {76, 36}, {52, 36}, {66, 6}});
    Outline(p, bolt);
    p.Fill(bolt, S::VerticalGradient(S::Hex(0xFFF38A), S::Hex(0xFFA21F), 6, 90));
    p.Fill(S::Polygon({{56, 12}, {30, 48}, {38, 48}, {60, 14}}), vec4(1, 1, 1, 0.5f));
}

void Star(S& p) {
    // The centre sits below 48 because a five-pointed star reaches further up than down: 38 above
    // the centre but about 31 below, so the corners span 14 to 83.
    const S::Shape star = S::Grow(S::Polygon(StarCorners({48, 52}, 38, 17)), 3);
    Outline(p, star);
    p.Fill(star, S::VerticalGradient(S::Hex(0xFFEA6B), S::Hex(0xFF9F1C), 12, 90));
    p.Fill(S::Grow(S::Polygon(StarCorners({48, 52}, 22, 10)), 1), S::Hex(0xFFF6B8, 0.55f));
}

void Lock(S& p) {
    const S::Shape ring = S::Subtract(S::Circle({48, 38}, 22), S::Circle({48, 38}, 13));
    // The box keeps the part of the ring above y = 48. The legs take over the ring's width at its
    // sides, x 26 to 35 and 61 to 70, and run down behind the body, which is painted later.
    const S::Shape shackle = S::Union({S::Intersect(ring, S::RoundRect({48, 26}, {30, 22}, 0)),
                                       S::RoundRect({30.5f, 48}, {4.5f, 10}, 2),
                                       S::RoundRect({65.5f, 48}, {4.5f, 10}, 2)});
    const S::Shape body = S::RoundRect({48, 64}, {30, 24}, 9);
    Outline(p, S::Union(shackle, body));
    p.Fill(shackle, S::VerticalGradient(S::Hex(0xE8ECF1), S::Hex(0x8D97A5), 14, 58));
    p.Fill(body, S::VerticalGradient(S::Hex(0xFFD45C), S::Hex(0xE08E16), 40, 88));
    p.InnerRim(body, 2.5f, S::Hex(0xFFEDA8, 0.8f));
    p.Fill(S::Union(S::Circle({48, 60}, 6.5f),
                    S::Polygon({{44, 62}, {52, 62}, {50.5f, 75}, {45.5f, 75}})),
           S::Hex(0x5A3A08));
}

void Whistle(S& p) {
    const S::Shape body = S::Union(S::Circle({42, 58}, 26), S::RoundRect({66, 40}, {22, 10}, 5));
    const S::Shape loop = S::Subtract(S::Circle({22, 28}, 13), S::Circle({22, 28}, 7.5f));
    Outline(p, S::Union(body, loop));
    p.Fill(loop, S::Hex(0xFF4A3D));
    // Painted after the loop, so the body covers the place where the two overlap.
    p.Fill(body, S::VerticalGradient(S::Hex(0xF6F8FB), S::Hex(0x98A4B3), 30, 84));
    p.Fill(S::Circle({42, 58}, 9), S::Hex(0x4A5568));
    p.Fill(S::RoundRect({78, 40}, {7, 4}, 2), S::Hex(0x4A5568));
    p.Fill(S::Ellipse({34, 46}, {9, 5}), kShine);
}

void Stadium(S& p) {
    const S::Shape outer = S::Ellipse({48, 52}, {42, 30});
    Outline(p, outer);
    p.Fill(outer, S::VerticalGradient(S::Hex(0xF07A48), S::Hex(0xC0461F), 22, 82));
    p.InnerRim(S::Ellipse({48, 52}, {35, 23.5f}), 1.6f, vec4(1, 1, 1, 0.9f));
    const S::Shape field = S::Ellipse({48, 52}, {27, 16});
    // The field lies inside the stands, where the outer outline cannot reach, so it gets a thinner
    // ink edge of its own.
    p.Fill(field, kIconInk, 2.0f);
    p.Fill(field, S::VerticalGradient(S::Hex(0x7FE06A), S::Hex(0x3FA83A), 36, 68));
    p.Fill(S::Capsule({48, 38}, {48, 66}, 1.2f), vec4(1, 1, 1, 0.8f));
    // A pennant above the stands.
    p.Fill(S::Capsule({48, 8}, {48, 26}, 2.5f), kIconInk, 1.5f);
    p.Fill(S::Capsule({48, 8}, {48, 26}, 2), S::Hex(0xE8ECF1));
    p.Fill(S::Polygon({{50, 8}, {66, 13}, {50, 18}}), kIconInk, 1.5f);
    p.Fill(S::Polygon({{50, 8}, {66, 13}, {50, 18}}), S::Hex(0xFFD23F));
}

void Runner(S& p) {
    // The shift of two pixels up keeps the ink on the canvas: the front foot ends at 86 + 6.5 =
    // 92.5, which with 4 of ink would pass 96, and now ends at 94.5.
    const S::Shape figure = S::Translate(S::Union({
                                             S::Circle({60, 19}, 9),
                                             S::Capsule({55, 33}, {45, 55}, 8),
                                             S::Capsule({53, 36}, {68, 46}, 5.5f),
                                             S::Capsule({68, 46}, {77, 37}, 5.5f),
                                             S::Capsule({50, 37}, {36, 45}, 5.5f),
                                             S::Capsule({36, 45}, {28, 38}, 5.5f),
                                             S::Capsule({45, 56}, {61, 66}, 6.5f),
                                             S::Capsule({61, 66}, {63, 86}, 6.5f),
                                             S::Capsule({44, 57}, {34, 72}, 6.5f),
                                             S::Capsule({34, 72}, {18, 73}, 6.5f),
                                         }),
                                         {0, -2});
    Outline(p, figure);
    p.Fill(figure, S::VerticalGradient(vec4(1), S::Hex(0xD6E4F2), 6, 90));
}

void Gear(S& p) {
    std::vector<S::Shape> parts{S::Circle({48, 48}, 29)};
    // Each tooth is the top one turned about the centre in steps of 45 degrees. It spans y 8 to 26
    // while the disc starts at 19, so it is rooted 7 deep and leaves no gap.
    for (int i = 0; i < 8; ++i)
        parts.push_back(S::Rotate(S::RoundRect({48, 17}, {8, 9}, 3), {48, 48}, 45.0f * i));
    const S::Shape gear = S::Subtract(S::Union(std::move(parts)), S::Circle({48, 48}, 12));
    Outline(p, gear);
    p.Fill(gear, S::VerticalGradient(vec4(1), S::Hex(0xB9C6D6), 6, 90));
    p.InnerRim(S::Circle({48, 48}, 21), 2, S::Hex(0x9AA9BD));
}

void ChequeredFlag(S& p) {
    // The cloth waves: the rectangle lives in a coordinate frame bent by a sine.
    auto wave = [](vec2 q) { return vec2(q.x, q.y - 4.0f * std::sin((q.x - 26) * 0.11f)); };
    // A shape is a function of a point, so bending the point bends the shape. At x of about 40 the
    // sine peaks and the cloth hangs 4 lower: its top edge, 13 in the flat frame, appears at 17.
    const S::Shape cloth = [wave](vec2 q) { return S::RoundRect({56, 34}, {28, 21}, 3)(wave(q)); };
    const S::Shape pole = S::Capsule({20, 10}, {20, 85}, 4.5f);
    Outline(p, S::Union(cloth, pole));
    p.Fill(pole, S::VerticalGradient(S::Hex(0xE8ECF1), S::Hex(0x8D97A5), 10, 88));
    p.Fill(cloth, [wave](vec2 q) {
        const vec2 w = wave(q);
        // Cells are counted in the bent frame, so the squares wave with the cloth: 56 by 42 gives
        // four columns and three rows. Rounding down keeps a point just left of 28 in column -1
        // instead of widening column 0.
        const int cx = static_cast<int>(std::floor((w.x - 28) / 14.0f));
        const int cy = static_cast<int>(std::floor((w.y - 13) / 14.0f));
        // The cosine follows the slope of the wave, so the brightness runs from 0.8 to 1.0 in step
        // with the folds.
        const float shade = 0.9f + 0.1f * std::cos((q.x - 26) * 0.11f);
        return (cx + cy) % 2 == 0 ? vec4(glm::vec3(0.97f * shade), 1)
                                  : vec4(glm::vec3(0.12f * shade), 1);
    });
}

void VideoAd(S& p) {
    const S::Shape screen = S::RoundRect({48, 50}, {40, 30}, 11);
    Outline(p, screen);
    p.Fill(screen, S::VerticalGradient(vec4(1), S::Hex(0xD9E3EE), 20, 80));
    // The triangle's box is off centre, but its centre of mass, x = (41 + 61 + 41) / 3, is about
    // 47.7, so it looks centred on the screen.
    const S::Shape play = S::Grow(S::Polygon({{41, 37}, {61, 50}, {41, 63}}), 3);
    p.Fill(play, S::VerticalGradient(S::Hex(0xFF6B4A), S::Hex(0xE0301F), 34, 66));
}

void Close(S& p) {
    const S::Shape disc = S::Circle({48, 48}, 40);
    Outline(p, disc);
    p.Fill(disc, S::VerticalGradient(S::Hex(0xFF7463), S::Hex(0xD2261C), 8, 88));
    p.InnerRim(disc, 3, S::Hex(0xFFB3A8, 0.8f));
    const S::Shape cross =
        S::Union(S::Capsule({33, 33}, {63, 63}, 6.5f), S::Capsule({63, 33}, {33, 63}, 6.5f));
    // The disc's outline does not surround the cross, so the cross needs its own ink to stand out
    // from the red.
    p.Fill(cross, kIconInk, 2.5f);
    p.Fill(cross, vec4(1));
}

void Pause(S& p) {
    // The bars are 6 apart, less than two outline widths, so ink closes the gap between them.
    const S::Shape bars =
        S::Union(S::RoundRect({35, 48}, {10, 32}, 5), S::RoundRect({61, 48}, {10, 32}, 5));
    Outline(p, bars);
    p.Fill(bars, S::VerticalGradient(vec4(1), S::Hex(0xD6E4F2), 16, 80));
}

void UpArrow(S& p) {
    const S::Shape arrow = S::Grow(
        S::Polygon({{48, 12}, {80, 46}, {60, 46}, {60, 82}, {36, 82}, {36, 46}, {16, 46}}), 3);
    Outline(p, arrow);
    p.Fill(arrow, S::VerticalGradient(S::Hex(0x9CF07A), S::Hex(0x2F9F2A), 10, 86));
    p.Fill(S::Polygon({{48, 20}, {66, 40}, {48, 30}}), vec4(1, 1, 1, 0.45f));
}

void CoinStack(S& p) {
    // Goes from the bottom coin (y = 72) to the top one (y = 42), so each coin overlaps the one
    // below. The outline belongs inside the loop: a single one for the stack would leave no line
    // between coins.
    for (int i = 0; i < 3; ++i) {
        const float y = 72 - i * 15.0f;
        const S::Shape side = S::RoundRect({48, y + 4}, {32, 8}, 8);
        const S::Shape top = S::Ellipse({48, y}, {32, 10});
        Outline(p, S::Union(side, top));
        p.Fill(side, S::VerticalGradient(S::Hex(0xE8A020), S::Hex(0xB06A08), y - 4, y + 12));
        p.Fill(top, S::VerticalGradient(S::Hex(0xFFE46E), S::Hex(0xF2B02A), y - 10, y + 10));
        p.InnerRim(S::Ellipse({48, y}, {23, 6.5f}), 1.8f, S::Hex(0xD08A12));
    }
    p.Fill(S::Ellipse({40, 40}, {10, 3}), kShine);
}

void Chevrons(S& p) {
    auto chevron = [](float x) {
        return S::Grow(
            S::Polygon({{x, 20}, {x + 16, 20}, {x + 40, 48}, {x + 16, 76}, {x, 76}, {x + 24, 48}}),
            2.5f);
    };
    // The second chevron starts 28 to the right of the first, and together they span 14 to 82,
    // centred on 48.
    const S::Shape both = S::Union(chevron(14), chevron(42));
    Outline(p, both);
    p.Fill(both, S::VerticalGradient(S::Hex(0xFFD25A), S::Hex(0xFF7A1E), 18, 78));
}

void Speedometer(S& p) {
    const vec2 c(48, 60);
    // The box cuts the circle off below y = 74, and the rounded bar added next gives the dial a
    // flat foot.
    const S::Shape dial = S::Intersect(S::Circle(c, 40), S::RoundRect({48, 42}, {44, 32}, 0));
    const S::Shape face = S::Union(dial, S::RoundRect({48, 70}, {40, 6}, 6));
    Outline(p, face);
    p.Fill(face, S::VerticalGradient(S::Hex(0x3A4C86), S::Hex(0x1B2440), 18, 78));
    // Green to red band round the top.
    const S::Shape band = S::Intersect(S::Subtract(S::Circle(c, 34), S::Circle(c, 25)),
                                       S::RoundRect({48, 40}, {44, 20}, 0));
    p.Fill(band, [c](vec2 q) {
        // Runs from 0 at the band's left end (x = 14) to 1 at its right end (x = 82). At 0.5 both
        // mixes give the same yellow, so no seam shows; the clamp holds the end colours for points
        // beyond the band.
        const float t = std::clamp((q.x - c.x + 34) / 68.0f, 0.0f, 1.0f);
        return t < 0.5f ? glm::mix(S::Hex(0x5BE35A), S::Hex(0xFFD23F), t * 2)
                        : glm::mix(S::Hex(0xFFD23F), S::Hex(0xFF4A3D), t * 2 - 1);
    });
    const S::Shape needle = S::Capsule(c, {70, 34}, 4);
    p.Fill(needle, kIconInk, 1.5f);
    p.Fill(needle, vec4(1));
    p.Fill(S::Circle(c, 7), S::Hex(0xFF4A3D));
}

void Heart(S& p) {
    const S::Shape heart = S::Union({S::Circle({34, 38}, 19), S::Circle({62, 38}, 19),
                                     S::Grow(S::Polygon({{20, 46}, {76, 46}, {48, 78}}), 4)});
    Outline(p, heart);
    p.Fill(heart, S::VerticalGradient(S::Hex(0xFF8497), S::Hex(0xD91E3C), 18, 84));
    p.Fill(S::Rotate(S::Ellipse({32, 32}, {9, 5}), {32, 32}, -35), kShine);
}

void Hand(S& p) {
    // The folded fingers share one silhouette with the palm, so they show as bumps along its top
    // edge without lines between them.
    const S::Shape hand = S::Union({
        S::Capsule({42, 14}, {42, 58}, 8.5f),  // index finger, pointing up
        S::RoundRect({56, 64}, {22, 19}, 11),  // palm
        S::Capsule({55, 48}, {55, 56}, 8), S::Capsule({68, 50}, {68, 58}, 7.5f),
        S::Capsule({79, 55}, {79, 62}, 6.5f),  // folded fingers
        S::Capsule({36, 70}, {26, 58}, 7.5f),  // thumb
    });
    Outline(p, hand);
    p.Fill(hand, S::VerticalGradient(vec4(1), S::Hex(0xE3EAF2), 6, 88));
    // The cuff is not part of the hand's silhouette, so it brings its own ink, which also
    // separates it from the palm.
    p.Fill(S::RoundRect({56, 85}, {19, 5}, 3), kIconInk, 2);
    p.Fill(S::RoundRect({56, 85}, {19, 5}, 3), S::Hex(0x2A7FE0));
}

}  // namespace

// The names are what other code asks for, as the login page does with "icon_race", so a renamed
// entry must be renamed there too. Coin needs a lambda to bind its place, size and palette; the
// other painters already have the signature Icon expects.
std::vector<UiSpriteRecipe> UiIconArt::Recipes() {
    std::vector<UiSpriteRecipe> out;
    out.push_back(Icon("icon_gold", [](S& p) { Coin(p, {48, 48}, 42, kGold); }));
    out.push_back(Icon("icon_gold_disabled", [](S& p) { Coin(p, {48, 48}, 42, kGreyCoin); }));
    out.push_back(Icon("icon_ticket", Gem));
    out.push_back(Icon("icon_stamina", Bolt));
    out.push_back(Icon("icon_level", Star));
    out.push_back(Icon("icon_lock", Lock));
    out.push_back(Icon("icon_trainer", Whistle));
    out.push_back(Icon("icon_arena", Stadium));
    out.push_back(Icon("icon_runner", Runner));
    out.push_back(Icon("icon_option", Gear));
    out.push_back(Icon("icon_race", ChequeredFlag));
    out.push_back(Icon("icon_ad", VideoAd));
    out.push_back(Icon("icon_close", Close));
    out.push_back(Icon("icon_pause", Pause));
    out.push_back(Icon("icon_levelup", UpArrow));
    out.push_back(Icon("icon_stat_mpd", CoinStack));
    out.push_back(Icon("icon_stat_tapv", Chevrons));
    out.push_back(Icon("icon_stat_v", Speedometer));
    out.push_back(Icon("icon_stat_hp", Heart));
    out.push_back(Icon("ui_hand", Hand));
    return out;
}

}  // namespace assets
