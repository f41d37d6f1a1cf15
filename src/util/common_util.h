#pragma once
// Small conveniences over the platform: colour texts and list texts of the tables, the network
// check, quitting, a by-name factory, camera sizes, grid children and ray casts.
//
// Both parsers throw ParseError for text they cannot read; the table loaders turn it into the
// load failure of the record being read.

#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math_types.h"
#include "platform/scene/physics.h"
#include "util/parse_error.h"

namespace platform {
class Camera;
class SceneObject;
namespace ui {
class Panel;
class UiRoot;
}  // namespace ui
}  // namespace platform

namespace game {

class TextureSprite;

class CommonUtil {
  public:
    // Eight hex digits, red green blue alpha, each divided by 255; characters after the eighth
    // are ignored. An empty text (a missing or null colour) is opaque white.
    static glm::vec4 ConvertHexToColor(std::string_view hexStr);

    // A list written as one text of comma-separated items ("t1,t2,t3", "10,20"), for int32_t,
    // double and std::string items:
    //  - an empty text is an empty list;
    //  - blanks (the space character only) are trimmed from both ends of the whole text;
    //  - the text is split at every comma, keeping empty items ("a,,b" is three items);
    //  - strings are taken unchanged, blanks after a comma included (" a, b " is "a", " b");
    //  - numbers are read in the fixed "C" format (a point before the fraction) whatever the
    //    device locale, with white space around them allowed and an optional sign; an empty,
    //    malformed, non-finite or out-of-range number throws ParseError.
    template <typename T>
    static std::vector<T> ConvertStrToList(std::string_view text);

    // Development pause; nothing happens outside an editor, and there is none.
    static void EditorPause() {}

    // True unless the platform reports the network unreachable (any reachable kind counts).
    static bool ConnectingInternet();
    // Quits the application (at the end of the frame).
    static void Exit();

    // The by-name factory: classes a caller may name are registered under their name for a
    // base T. CreateInstanceToString makes one and stores it in `instance`; for a name nobody
    // registered it stores nothing (an empty pointer) and logs "<name> Class not Found!".
    template <class T>
    static void RegisterClass(std::string className, std::function<std::unique_ptr<T>()> make) {
        Classes<T>()[std::move(className)] = std::move(make);
    }
    template <class T>
    static void CreateInstanceToString(std::unique_ptr<T>& instance, std::string_view className) {
        auto& classes = Classes<T>();
        auto it = classes.find(className);
        if (it == classes.end() || !it->second) {
            instance.reset();
            LogClassNotFound(className);
            return;
        }
        instance = it->second();
    }

    // Shows the texture at `path` on the widget, unless the widget's object is named so already
    // (it shows that one). Nothing when the resource is not a texture.
    static void LoadImg(TextureSprite& target, std::string_view path);

    // Height and width of a perspective camera's view at the distance of `pos` (spelled so).
    static float GetFrustumHeightWord(const platform::Camera& cam, const platform::Vector3& pos);
    static float GetFrustumWidthWOrld(const platform::Camera& cam, const platform::Vector3& pos);
    // Width and height of an orthographic camera's view (spelled so).
    static platform::Vector2 GetOrthgraphicWordSize(const platform::Camera& cam);

    // The first UI root whose object is named "UI Root", or null.
    static platform::ui::UiRoot* GetUiRoot();
    // Hangs `child` under `grid` at the grid's origin, unscaled.
    static void AddGridChild(platform::SceneObject& child, platform::SceneObject& grid);
    // Every child of the grid is destroyed (gone at the end of the frame) and detached at once,
    // so the grid is empty from now on.
    static void RemoveGridChild(platform::SceneObject& grid);
    // The panel back at its origin, with its scroll view (if any) back at the start.
    static void ResetDragPanelPosition(platform::ui::Panel& panel);

    // Ray casts of the current world; `color` and `drawGizmo` are not used.
    static platform::RaycastHit2D RayCast(const platform::Vector2& rayOriginPoint,
                                          const platform::Vector2& rayDirection, float rayDistance,
                                          int32_t mask, const platform::Color& color = {},
                                          bool drawGizmo = false);
    static platform::RaycastHit Raycast3D(const platform::Vector3& rayOriginPoint,
                                          const platform::Vector3& rayDirection, float rayDistance,
                                          int32_t mask, const platform::Color& color = {},
                                          bool drawGizmo = false);

  private:
    template <class T>
    static std::map<std::string, std::function<std::unique_ptr<T>()>, std::less<>>& Classes() {
        static std::map<std::string, std::function<std::unique_ptr<T>()>, std::less<>> classes;
        return classes;
    }
    static void LogClassNotFound(std::string_view className);
};

template <>
std::vector<int32_t> CommonUtil::ConvertStrToList<int32_t>(std::string_view text);
template <>
std::vector<double> CommonUtil::ConvertStrToList<double>(std::string_view text);
template <>
std::vector<std::string> CommonUtil::ConvertStrToList<std::string>(std::string_view text);

}  // namespace game
