/*
 * Parses the tables' colour and list texts and wraps small camera, scene and physics tasks. The
 * ConvertStrToList specialisations share SplitList, which cuts the text into items; number lists
 * pass each item to ParseNumber, which throws a ParseError quoting both the item and the whole
 * text, while string lists copy the items as they are. The remaining helpers are independent of
 * one another and keep no state here.
 */
#include "util/common_util.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "data/resource_mgr.h"
#include "fx/texture_sprite.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_root.h"
#include "util/text_format.h"

namespace game {
namespace {

// Returns -1 for any other character, which ConvertHexToColor tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// White space the number reader skips around an item: space, tab, line feed, vertical tab,
// form feed, carriage return.
bool IsNumberBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the same text. An item of blanks alone comes back empty, and
// ParseNumber then rejects it.
std::string_view TrimNumberBlanks(std::string_view item) {
    while (!item.empty() && IsNumberBlank(item.front())) item.remove_prefix(1);
    while (!item.empty() && IsNumberBlank(item.back())) item.remove_suffix(1);
    return item;
}

// from_chars takes no leading '+' and reads "inf" and "nan"; the table format takes the one and
// not the others.
template <typename T>
T ParseNumber(std::string_view item, std::string_view whole) {
    std::string_view body = TrimNumberBlanks(item);
    // Once a plus is removed, no further sign is accepted: "+-5" leaves "-5" with signLength 0,
    // and its first character is not a digit.
    const bool plus = !body.empty() && body.front() == '+';
    if (plus) body.remove_prefix(1);
    const std::size_t signLength = (!plus && !body.empty() && body.front() == '-') ? 1 : 0;
    // Requires a digit or a point after the sign, which keeps "inf" and "nan" from reaching
    // from_chars; a lone "-" fails the size test.
    const bool numeric =
        body.size() > signLength &&
        ((body[signLength] >= '0' && body[signLength] <= '9') || body[signLength] == '.');
    if (numeric) {
        T value{};
        const char* last = body.data() + body.size();
        const auto res = std::from_chars(body.data(), last, value);
        // The whole item has to be consumed: "12x" stops at the x, and "1.5" read as a whole
        // number stops at the point, so both are refused.
        bool ok = res.ec == std::errc() && res.ptr == last;
        if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
        if (ok) return value;
    }
    throw ParseError("list item '" + std::string(item) + "' of '" + std::string(whole) +
                     "' is not a " + (std::is_floating_point_v<T> ? "number" : "whole number"));
}

// Calls `take(item)` for every comma-separated item of the trimmed text.
template <typename Fn>
void SplitList(std::string_view text, Fn&& take) {
    // Tested before trimming, so there is a difference between no text and blanks: "" gives no
    // item, while "  " is trimmed to one empty item, which is an empty string in a string list and
    // a ParseError in a number list.
    if (text.empty()) return;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // The rest after the last comma is an item even when empty, so "a," gives "a" and "".
        if (comma == std::string_view::npos) {
            take(text.substr(start));
            return;
        }
        take(text.substr(start, comma - start));
        start = comma + 1;
    }
}

template <typename T>
std::vector<T> ParseNumberList(std::string_view text) {
    std::vector<T> out;
    SplitList(text, [&](std::string_view item) { out.push_back(ParseNumber<T>(item, text)); });
    return out;
}

}  // namespace

glm::vec4 CommonUtil::ConvertHexToColor(std::string_view hexStr) {
    if (hexStr.empty()) return glm::vec4(1, 1, 1, 1);
    // Guards the indexing below, which reads characters 0 to 7.
    if (hexStr.size() < 8) {
        throw ParseError("colour '" + std::string(hexStr) + "' has fewer than eight hex digits");
    }
    float channels[4];
    // Each channel takes two digits: "FF800040" gives 255, 128, 0 and 64, so about 1, 0.502, 0 and
    // 0.251.
    for (int i = 0; i < 4; ++i) {
        const int hi = HexDigit(hexStr[static_cast<std::size_t>(2 * i)]);
        const int lo = HexDigit(hexStr[static_cast<std::size_t>(2 * i + 1)]);
        if (hi < 0 || lo < 0) {
            throw ParseError("colour '" + std::string(hexStr) + "' is not hexadecimal");
        }
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

// The header declares the template without a body, so an item type needs a specialisation such as
// these three.
template <>
std::vector<int32_t> CommonUtil::ConvertStrToList<int32_t>(std::string_view text) {
    return ParseNumberList<int32_t>(text);
}

template <>
std::vector<double> CommonUtil::ConvertStrToList<double>(std::string_view text) {
    return ParseNumberList<double>(text);
}

template <>
std::vector<std::string> CommonUtil::ConvertStrToList<std::string>(std::string_view text) {
    std::vector<std::string> out;
    // Each item is a view into `text`, so it is copied into a string the list owns.
    SplitList(text, [&](std::string_view item) { out.emplace_back(item); });
    return out;
}

bool CommonUtil::ConnectingInternet() {
    return platform::Application::internetReachability() !=
           platform::NetworkReachability::NotReachable;
}

void CommonUtil::Exit() {
    platform::Application::Quit();
}

void CommonUtil::LogClassNotFound(std::string_view className) {
    platform::Debug::LogError(FormatText("{0} Class not Found!", className));
}

void CommonUtil::LoadImg(TextureSprite& target, std::string_view path) {
    if (target.sceneObject().name() == path) return;
    // The cast yields null for a resource of another kind, and the widget then keeps its present
    // texture.
    auto texture =
        std::dynamic_pointer_cast<platform::render::Texture>(platform::Resources::Load(path));
    if (!texture) return;
    target.texture = std::move(texture);
    target.UpdateTexture();
}

// Twice the distance times the tangent of half the vertical angle: 90 degrees at distance 10 gives
// 20. The distance is the straight line from the camera to `pos`, not the depth along its view, so
// a point off to the side gives a larger height.
float CommonUtil::GetFrustumHeightWord(const platform::Camera& cam, const platform::Vector3& pos) {
    const platform::render::CameraState s = cam.state();
    return 2.0f * glm::distance(s.position, pos) * std::tan(glm::radians(s.fieldOfViewDeg) * 0.5f);
}

float CommonUtil::GetFrustumWidthWOrld(const platform::Camera& cam, const platform::Vector3& pos) {
    return cam.state().Aspect() * GetFrustumHeightWord(cam, pos);
}

// orthographicSize is half the view's height: size 5 with aspect 2 gives 20 by 10.
platform::Vector2 CommonUtil::GetOrthgraphicWordSize(const platform::Camera& cam) {
    const platform::render::CameraState s = cam.state();
    return {2.0f * s.orthographicSize * s.Aspect(), 2.0f * s.orthographicSize};
}

// Relies on the name that UiRootCtrl::Awake gives its object, so a root named otherwise is not
// found before that has run. Null too when there is no current world.
platform::ui::UiRoot* CommonUtil::GetUiRoot() {
    platform::World* world = platform::World::CurrentOrNull();
    if (!world) return nullptr;
    for (platform::ui::UiRoot* root : world->FindObjectsOfType<platform::ui::UiRoot>())
        if (root->sceneObject().name() == "UI Root") return root;
    return nullptr;
}

// The parent is set first because the local position and scale that follow are relative to it. The
// rotation is not reset here.
void CommonUtil::AddGridChild(platform::SceneObject& child, platform::SceneObject& grid) {
    child.transform().SetParent(&grid.transform(), false);
    child.transform().SetLocalPosition({0, 0, 0});
    child.transform().SetLocalScale({1, 1, 1});
}

void CommonUtil::RemoveGridChild(platform::SceneObject& grid) {
    const platform::Transform::Children children = grid.transform().children();
    for (platform::Transform* child : children)
        ResourceMgr::DestroyGameObj(&child->sceneObject(), 0);
    // The children already marked for destruction exist until the end of the frame, so they can
    // still be detached here.
    for (platform::Transform* child : children) child->SetParent(nullptr, true);
}

void CommonUtil::ResetDragPanelPosition(platform::ui::Panel& panel) {
    // The panel's clip rectangle is centred on the panel, so placing it places the clip too.
    panel.transform().SetLocalPosition({0, 0, 0});
    // A panel without a scroll view is just moved.
    if (auto* scroll = panel.GetComponent<platform::ui::ScrollView>()) scroll->ResetPosition();
}

// The direction is passed on as given, with no normalising here.
platform::RaycastHit2D CommonUtil::RayCast(const platform::Vector2& origin,
                                           const platform::Vector2& direction, float distance,
                                           int32_t mask, const platform::Color&, bool) {
    return platform::Physics2D::Raycast(origin, direction, distance, mask);
}

platform::RaycastHit CommonUtil::Raycast3D(const platform::Vector3& origin,
                                           const platform::Vector3& direction, float distance,
                                           int32_t mask, const platform::Color&, bool) {
    return platform::Physics::Raycast(origin, direction, distance, mask);
}

}  // namespace game
