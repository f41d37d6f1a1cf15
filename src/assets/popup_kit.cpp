/*
 * Assembles popup widgets out of a scene object, a widget component and the shared sprites. Sprite
 * and Label do the basic work: both hang a child under the given parent and set up its component,
 * and the dimmer, frame, buttons and switch are put together from them. Positions are local to the
 * parent, so moving a parent carries its widgets along. RegisterTemplate stands apart: it files a
 * builder under a popup type's path without running it.
 */
#include "assets/popup_kit.h"

#include <memory>

#include "assets/caption_label.h"
#include "assets/switch_look.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/toggle.h"
#include "ui/popup_manager.h"

namespace assets {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using platform::World;
namespace ui = platform::ui;

namespace {

const platform::Color kWhite{1, 1, 1, 1};
const platform::Color kTextShadow{0, 0, 0, 0.6f};

// The position is a local one, set once the parent is in place, so (0, 0, 0) means the parent's
// own origin.
SceneObject* Child(World& w, SceneObject& parent, std::string name, Vector3 pos) {
    SceneObject* obj = w.CreateObject(std::move(name), &parent.transform());
    obj->transform().SetLocalPosition(pos);
    return obj;
}

}  // namespace

void PopupKit::Dimmer(World& w, SceneObject& parent) {
    // Depth 0 keeps it under the frame, which sits at 1.
    ui::SpriteWidget* dim = Sprite(w, parent, "Dimmer", "ui_white", {0, 0, 0}, {4000, 4000}, 0);
    dim->SetColor(platform::Color{0, 0, 0, 0.55f});
    // Taps on the dimmed screen stop here instead of reaching the screens behind.
    dim->SetAcceptsTaps(true);
}

SceneObject* PopupKit::Frame(World& w, SceneObject& parent, Vector2 size, Vector3 pos) {
    ui::SpriteWidget* frame = Sprite(w, parent, "Frame", "ui_panel", pos, size, kFrameDepth);
    frame->SetType(ui::SpriteType::Sliced);
    // The panel takes taps itself, so one that lands between its widgets does not fall through to
    // the dimmer.
    frame->SetAcceptsTaps(true);
    return &frame->sceneObject();
}

// Makes centred, wrapping white text with a 60 % black shadow. Callers change what differs on the
// returned label, as Toggle does with its left alignment and Button with bold.
ui::Label* PopupKit::Label(World& w, SceneObject& parent, std::string name, Vector3 pos,
                           Vector2 size, int fontSize, std::string text, int depth) {
    SceneObject* obj = Child(w, parent, std::move(name), pos);
    auto* label = obj->AddComponent<ui::Label>();
    label->SetSize(size);
    label->SetDepth(depth);
    label->SetFontSize(fontSize);
    label->SetColor(kWhite);
    label->SetShadow(kTextShadow);
    label->SetAlignment(platform::render::TextAlign::Center);
    label->SetWrap(true);
    label->SetText(std::move(text));
    return label;
}

ui::SpriteWidget* PopupKit::Sprite(World& w, SceneObject& parent, std::string name,
                                   std::string sprite, Vector3 pos, Vector2 size, int depth) {
    SceneObject* obj = Child(w, parent, std::move(name), pos);
    auto* sp = obj->AddComponent<ui::SpriteWidget>();
    sp->SetSpriteName(std::move(sprite));
    sp->SetSize(size);
    sp->SetDepth(depth);
    return sp;
}

// The background sprite's own object carries the button component and the label hangs under it
// with the same size, so both move together. An empty onClick adds no handler. With an empty
// labelName the text is dropped and *label stays as the caller set it, so that pointer needs a
// starting value.
ui::Button* PopupKit::Button(World& w, SceneObject& parent, std::string name, std::string sprite,
                             Vector3 pos, Vector2 size, std::function<void()> onClick,
                             std::string labelName, std::string text, ui::Label** label) {
    ui::SpriteWidget* bg =
        Sprite(w, parent, std::move(name), std::move(sprite), pos, size, kButtonDepth);
    bg->SetType(ui::SpriteType::Sliced);
    auto* bt = bg->sceneObject().AddComponent<ui::Button>();
    if (onClick) bt->AddOnClick(std::move(onClick));
    if (!labelName.empty()) {
        ui::Label* lb = Label(w, bg->sceneObject(), std::move(labelName), {0, 0, 0}, size, 30,
                              std::move(text), kButtonLabelDepth);
        lb->SetBold(true);
        if (label) *label = lb;
    }
    return bt;
}

ui::Button* PopupKit::OkButton(World& w, SceneObject& parent, std::string name, Vector3 pos,
                               Vector2 size, std::function<void()> onClick) {
    ui::Label* label = nullptr;
    // The text is left empty because the caption supplies it. The label name is not empty, so
    // Button does fill in the pointer.
    ui::Button* bt = Button(w, parent, std::move(name), "ui_button_green", pos, size,
                            std::move(onClick), "OkLb", {}, &label);
    Captioned(label, "ok");
    return bt;
}

ui::Toggle* PopupKit::Toggle(World& w, SceneObject& parent, std::string name, Vector3 pos,
                             std::string captId, std::function<void()> onChange) {
    // The row and the label build their names from copies, since the bar below moves the string
    // out and name must not be relied on after that. "Sound" gives SoundRow, SoundLb and a bar
    // called Sound.
    SceneObject* row = Child(w, parent, name + "Row", pos);
    ui::Label* lb = Label(w, *row, name + "Lb", {-90, 0, 0}, {300, 60}, 30);
    lb->SetAlignment(platform::render::TextAlign::Left);
    Captioned(lb, std::move(captId));
    // A switch: the track lights up green while on, the knob sits right (on) or left (off) and
    // the word of the state fills the other side.
    ui::SpriteWidget* bar =
        Sprite(w, *row, std::move(name), "ui_bar_bg", {150, 0, 0}, {150, 58}, kButtonDepth);
    bar->SetType(ui::SpriteType::Sliced);
    auto* toggle = bar->sceneObject().AddComponent<ui::Toggle>();
    ui::SpriteWidget* mark = Sprite(w, bar->sceneObject(), "Checkmark", "ui_button_green",
                                    {0, 0, 0}, {142, 50}, kButtonLabelDepth);
    mark->SetType(ui::SpriteType::Sliced);
    toggle->SetCheckmark(mark);
    // Depths climb from the bar at 3 over the checkmark at 4 and this word at 5 to the knob at 6.
    ui::Label* word =
        Label(w, bar->sceneObject(), "StateLb", {0, 0, 0}, {84, 40}, 24, "", kButtonLabelDepth + 1);
    word->SetBold(true);
    ui::SpriteWidget* knob = Sprite(w, bar->sceneObject(), "Knob", "ui_knob", {0, 0, 0}, {50, 50},
                                    kButtonLabelDepth + 2);
    // It sits on the bar beside the toggle and is given the knob and the word; the checkmark goes
    // to the toggle instead.
    auto* look = bar->sceneObject().AddComponent<SwitchLook>();
    look->toggle = toggle;
    look->knob = &knob->sceneObject();
    look->stateLb = word;
    // The popup's handler decides the new value (it inverts the preference); the toggle's own
    // flip only tells it the switch was used.
    if (onChange) toggle->AddOnChange([fn = std::move(onChange)](bool) { fn(); });
    return toggle;
}

SceneObject* PopupKit::Group(World& w, SceneObject& parent, std::string name, Vector3 pos) {
    return Child(w, parent, std::move(name), pos);
}

// Hands a label back, so the call can wrap the one that makes the label.
ui::Label* PopupKit::Captioned(ui::Label* label, std::string captId) {
    return CaptionLabel::Attach(label, std::move(captId));
}

void PopupKit::RegisterTemplate(game::PopupType type, platform::ObjectTemplate::Builder builder) {
    // The builder is copied into the registered factory, so the caller's own may go. Each call of
    // the factory makes a new ObjectTemplate from that copy.
    platform::Resources::Register(game::PopupManager::GetPopupPath(type), [builder] {
        return std::make_shared<platform::ObjectTemplate>(builder);
    });
}

}  // namespace assets
