#pragma once
// Building blocks shared by the popup templates: the popup's root with its main panel, the
// dimmer that darkens (and swallows taps on) the screen behind, the panel frame, labels,
// buttons and toggles, in the shared UI art. Positions are canvas units from the popup's
// centre, y up.
//
// Widget depths inside a popup: dimmer 0, frame 1, content 2, buttons 3, their labels 4.

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/math_types.h"
#include "platform/scene/object.h"
#include "platform/scene/object_template.h"
#include "platform/scene/world.h"
#include "platform/ui/panel.h"
#include "ui/popup.h"

namespace platform::ui {
class Button;
class Label;
class SpriteWidget;
class Toggle;
}  // namespace platform::ui

namespace assets {

class PopupKit {
  public:
    static constexpr int kFrameDepth = 1;
    static constexpr int kContentDepth = 2;
    static constexpr int kButtonDepth = 3;
    static constexpr int kButtonLabelDepth = 4;
    // The buttons of a popup's bottom row: the common size, and the wider one of the popups
    // whose buttons carry an amount.
    static constexpr platform::Vector2 kButtonSize{220, 84};
    static constexpr platform::Vector2 kWideButtonSize{230, 88};

    // The popup's root, named after its kind, with the main panel (same name) and the popup.
    template <class P>
    static P* Root(platform::World& w, std::string_view kind, platform::SceneObject*& root) {
        root = w.CreateObject(std::string(kind));
        auto* panel = root->AddComponent<platform::ui::Panel>();
        P* popup = root->AddComponent<P>();
        popup->SetMainPanel(panel);
        return popup;
    }

    // A handler bound to a popup through a handle, so a click on a popup gone does nothing.
    template <class P>
    static std::function<void()> Bind(P* popup, void (P::*handler)()) {
        return [ref = platform::Ref<P>(popup), handler] {
            if (P* p = ref.Get()) (p->*handler)();
        };
    }

    // Black at 55 % over the whole window (letterbox bars included).
    static void Dimmer(platform::World& w, platform::SceneObject& parent);
    // The rounded panel behind the popup's content.
    static platform::SceneObject* Frame(platform::World& w, platform::SceneObject& parent,
                                        platform::Vector2 size, platform::Vector3 pos = {0, 0, 0});
    static platform::ui::Label* Label(platform::World& w, platform::SceneObject& parent,
                                      std::string name, platform::Vector3 pos,
                                      platform::Vector2 size, int fontSize, std::string text = {},
                                      int depth = kContentDepth);
    static platform::ui::SpriteWidget* Sprite(platform::World& w, platform::SceneObject& parent,
                                              std::string name, std::string sprite,
                                              platform::Vector3 pos, platform::Vector2 size,
                                              int depth = kContentDepth);
    // A button of the given sprite with a label child named `labelName` (none when empty).
    static platform::ui::Button* Button(platform::World& w, platform::SceneObject& parent,
                                        std::string name, std::string sprite, platform::Vector3 pos,
                                        platform::Vector2 size, std::function<void()> onClick,
                                        std::string labelName = {}, std::string text = {},
                                        platform::ui::Label** label = nullptr);
    // The green button whose label "OkLb" reads the caption "ok" (most popups close with one).
    static platform::ui::Button* OkButton(platform::World& w, platform::SceneObject& parent,
                                          std::string name, platform::Vector3 pos,
                                          platform::Vector2 size, std::function<void()> onClick);
    // A switch: a bar lit green when on, and at its left a label named `name` + "Lb" that reads
    // the caption `captId`.
    static platform::ui::Toggle* Toggle(platform::World& w, platform::SceneObject& parent,
                                        std::string name, platform::Vector3 pos, std::string captId,
                                        std::function<void()> onChange);
    // An empty grouping object.
    static platform::SceneObject* Group(platform::World& w, platform::SceneObject& parent,
                                        std::string name, platform::Vector3 pos = {0, 0, 0});
    // The label shows the caption `captId` from its start on.
    static platform::ui::Label* Captioned(platform::ui::Label* label, std::string captId);

    // Registers the template a popup of that kind is built from, under the popup manager's path.
    static void RegisterTemplate(game::PopupType type, platform::ObjectTemplate::Builder builder);
};

}  // namespace assets
