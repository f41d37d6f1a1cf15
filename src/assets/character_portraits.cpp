/*
 * Paints round portraits from a FigureLook and registers them by icon name, together with a grey
 * version of the ticket sprite. Register works out each look at once but leaves the pixels to a
 * texture callback, which calls Paint. Paint stacks shapes from back to front and finishes with
 * PaintHair and PaintHeadgear, so the order of the fills decides what hides what. Most parts are
 * filled twice, first in ink with an outline width and then in their own colour. All coordinates
 * are pixels of a 128 square with y growing downwards.
 */
#include "assets/character_portraits.h"

#include <map>
#include <memory>
#include <string>

#include "assets/palette.h"
#include "assets/shape_painter.h"
#include "assets/ui_frame_art.h"
#include "assets/ui_sprites.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace assets {
namespace {

using S = ShapePainter;
using glm::vec2;
using glm::vec4;

const vec4 kPortraitInk = UiFrameArt::Ink();
constexpr float kPortraitOutline = 3.5f;

// Everything above a row of the image, as a shape.
S::Shape Above(float y) {
    // The sign decides what is inside: row 40 against y = 50 gives -10 and belongs to the shape,
    // row 60 gives 10 and does not.
    return [y](vec2 p) { return p.y - y; };
}

// Builds most styles from the head's own shape, grown a little and cut at a row above the eyes, so
// the hair follows the skull and leaves the face free.
void PaintHair(S& p, const FigureLook& look, const S::Shape& head) {
    const vec4 hair = look.hair;
    const vec4 shine = Palette::Mix(hair, vec4(1), 0.35f);
    switch (look.hairStyle) {
        case HairStyle::Bald:
            // Only a highlight on the scalp; returning here skips the hair shine at the end.
            p.Fill(S::Ellipse({55, 40}, {7, 4}), vec4(1, 1, 1, 0.35f));
            return;
        case HairStyle::Short: {
            // The head circle of radius 24 around row 56 grows to 27, so the cap runs from row 29
            // down to row 50.
            const S::Shape cap = S::Intersect(S::Grow(head, 3), Above(50));
            p.Fill(cap, kPortraitInk, kPortraitOutline);
            p.Fill(cap, hair);
            // Subtracting one half plane from the other leaves the band between rows 30 and 50.
            p.Fill(S::Intersect(S::Circle({64, 52}, 24), S::Subtract(Above(50), Above(30))), hair);
            break;
        }
        case HairStyle::Ponytail: {
            // Covers just the top of the head; the tail itself was painted earlier by Paint,
            // behind the head.
            const S::Shape cap = S::Intersect(S::Grow(head, 3), Above(48));
            p.Fill(cap, kPortraitInk, kPortraitOutline);
            p.Fill(cap, hair);
            break;
        }
        case HairStyle::Spiky: {
            std::vector<vec2> crown = {{36, 52}, {34, 30}, {46, 36}, {50, 18}, {60, 30}, {68, 14},
                                       {74, 30}, {86, 20}, {86, 36}, {96, 34}, {92, 52}};
            // Spikes and cap are joined before filling, so a single outline runs around both with
            // no ink line between them.
            const S::Shape spikes =
                S::Union(S::Polygon(crown), S::Intersect(S::Grow(head, 2), Above(46)));
            p.Fill(spikes, kPortraitInk, kPortraitOutline);
            p.Fill(spikes, hair);
            break;
        }
    }
    p.Fill(S::Capsule({50, 34}, {62, 30}, 3), shine);
}

void PaintHeadgear(S& p, const FigureLook& look) {
    switch (look.headgear) {
        case Headgear::None:
            return;
        case Headgear::Headband: {
            const S::Shape band = S::RoundRect({64, 44}, {28, 5}, 4);
            p.Fill(band, kPortraitInk, 2.5f);
            p.Fill(band, look.trim);
            return;
        }
        case Headgear::Cap: {
            // The crown spans rows 22 to 44. The brim runs from x = 48 to 100, past the crown's
            // right side, which makes the cap point that way.
            const S::Shape crown = S::Intersect(S::Circle({64, 50}, 28), Above(44));
            const S::Shape brim = S::RoundRect({74, 44}, {26, 5}, 5);
            // One ink fill for both parts, so the colour fills that follow meet without a line of
            // ink between them.
            p.Fill(S::Union(crown, brim), kPortraitInk, kPortraitOutline);
            p.Fill(crown, look.shirt);
            p.Fill(brim, look.trim);
            return;
        }
        case Headgear::Visor: {
            const S::Shape brim = S::RoundRect({72, 40}, {28, 5}, 5);
            p.Fill(brim, kPortraitInk, 2.5f);
            p.Fill(brim, look.trim);
            return;
        }
    }
}

}  // namespace

platform::render::Image CharacterPortraits::Paint(const FigureLook& look) {
    S p(kSize, kSize);
    const vec2 centre{64, 64};
    const S::Shape disc = S::Circle(centre, 60);

    // Backdrop: the kit colour, lighter in the middle, with a thin rim.
    p.Fill(disc, kPortraitInk, 3);
    p.Fill(disc, S::RadialGradient(Palette::Mix(look.shirt, vec4(1), 0.55f),
                                   Palette::Shade(look.shirt, 0.55f), {64, 56}, 64));
    p.InnerRim(disc, 3, vec4(1, 1, 1, 0.4f));

    // Ponytail behind the head.
    if (look.hairStyle == HairStyle::Ponytail) {
        // Painted before shoulders, neck and head, which then cover whatever part of the tail they
        // overlap.
        const S::Shape tail = S::Rotate(S::Ellipse({90, 64}, {9, 18}), {90, 50}, -25);
        p.Fill(tail, kPortraitInk, kPortraitOutline);
        p.Fill(tail, look.hair);
    }

    // Shoulders in the shirt, a trim stripe, cut by the portrait's circle.
    const float bulk = 40 * look.bulk;
    // With a bulk of 1 the shoulders span x = 24 to 104 and begin at row 88. The rectangle runs
    // far below the image, so the disc, shrunk by one pixel, gives the lower edge.
    const S::Shape body = S::Intersect(S::RoundRect({64, 122}, {bulk, 34}, 26), S::Grow(disc, -1));
    p.Fill(body, kPortraitInk, kPortraitOutline);
    p.Fill(body, S::VerticalGradient(Palette::Mix(look.shirt, vec4(1), 0.15f),
                                     Palette::Shade(look.shirt, 0.8f), 90, 124));
    // The stripe's round ends reach 4 pixels beyond the shoulders' width; intersecting with the
    // body trims them.
    p.Fill(S::Intersect(S::Capsule({64 - bulk, 104}, {64 + bulk, 104}, 4), body), look.trim);
    const S::Shape collar = S::Polygon({{52, 89}, {76, 89}, {64, 102}});
    p.Fill(collar, Palette::Shade(look.skin, 0.9f));

    // Neck and head.
    const S::Shape neck = S::Capsule({64, 74}, {64, 92}, 9);
    // The neck goes in before the head, whose fill then hides its upper end. Its darker skin tone
    // sets it apart from the face.
    p.Fill(neck, kPortraitInk, kPortraitOutline);
    p.Fill(neck, Palette::Shade(look.skin, 0.88f));
    const S::Shape head = S::Circle({64, 56}, 24);
    const S::Shape ears = S::Union(S::Circle({40, 60}, 6), S::Circle({88, 60}, 6));
    // Head and ears share one ink fill, then the ears are coloured and the head is laid over their
    // inner halves, so no outline crosses the face.
    p.Fill(S::Union(head, ears), kPortraitInk, kPortraitOutline);
    p.Fill(ears, Palette::Shade(look.skin, 0.92f));
    p.Fill(head, S::VerticalGradient(Palette::Mix(look.skin, vec4(1), 0.12f), look.skin, 34, 80));

    // Face: eyes with a glint, cheeks, a smile.
    for (float x : {55.0f, 73.0f}) {
        p.Fill(S::Ellipse({x, 59}, {3.2f, 4}), kPortraitInk);
        p.Fill(S::Circle({x + 1, 57.5f}, 1.1f), vec4(1, 1, 1, 0.9f));
        p.Fill(S::Circle({x - 4, 67}, 4), vec4(1, 0.45f, 0.45f, 0.25f));
    }
    // The subtracted circle is slightly larger and sits 4 pixels higher, which leaves a thin
    // crescent between rows 68.5 and 72 at the middle: the smile.
    p.Fill(S::Subtract(S::Circle({64, 64}, 8), S::Circle({64, 60}, 8.5f)), kPortraitInk);

    // Hair must follow the face and headgear must follow the hair, as each is meant to cover the
    // one before.
    PaintHair(p, look, head);
    PaintHeadgear(p, look);
    return p.Take();
}

platform::render::Image CharacterPortraits::Greyed(const platform::render::Image& image) {
    platform::render::Image out = image;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const glm::u8vec4 c = out.At(x, y);
            // The weights add up to 1, so lum stays within 0 to 255 and the grey below within 40
            // to 193, which fits a byte. Pure red has lum 76.2 and becomes 85.
            const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            // Lifted and flattened a little, so the shape still reads on a grey button.
            const auto v = static_cast<uint8_t>(40.0f + lum * 0.6f);
            out.Set(x, y, {v, v, v, c.a});
        }
    return out;
}

void CharacterPortraits::Register(const TablePaths& tables) {
    using TexturePtr = std::shared_ptr<const platform::render::Texture>;
    // Made once per process and icon name, and painted only when first drawn (most portraits
    // show only in a shop the player may never open): registering again (every test, every
    // RegisterAll) puts the same textures back into the atlas.
    static std::map<std::string, TexturePtr> painted;
    // Both lists go through the same map, so a trainer whose icon name equals a character's shows
    // the character's portrait.
    auto portraits = [&](const std::vector<ModelPath>& models, FigureKind kind) {
        for (const ModelPath& m : models) {
            if (m.iconName.empty()) continue;
            // Adds an empty pointer for a new name; the reference lets the code below fill that
            // entry in place.
            TexturePtr& tex = painted[m.iconName];
            if (!tex) {
                const FigureLook look =
                    FigureLook::Make(kind, m.name(), m.index, m.color, m.color2);
                tex = std::make_shared<const platform::render::Texture>(
                    kSize, kSize, [look] { return Paint(look); });
            }
            // Runs for reused textures too, since the atlas may have lost its entry in the
            // meantime.
            platform::ui::SpriteAtlas::Register(m.iconName, tex);
        }
    };
    // The trainer shop's rows show the coach as the lobby shows them running beside the player.
    portraits(tables.characters, FigureKind::Character);
    portraits(tables.trainers, FigureKind::Trainer);
    // The search runs once per process. If no recipe has the name, the pointer stays null and the
    // grey sprite is never registered. The callback keeps a reference to the recipe, so the list
    // it comes from has to outlive the texture.
    static const TexturePtr greyGem = []() -> TexturePtr {
        for (const UiSpriteRecipe& recipe : UiSpriteRecipes())
            if (recipe.name == "icon_ticket")
                return std::make_shared<const platform::render::Texture>(
                    recipe.width, recipe.height, [&recipe] { return Greyed(recipe.PaintImage()); });
        return nullptr;
    }();
    if (greyGem) platform::ui::SpriteAtlas::Register(kDisabledGem, greyGem);
}

}  // namespace assets
