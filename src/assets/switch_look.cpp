/*
 * Mirrors a toggle's value in a knob's position and in a label's text, place and colour. Start
 * paints the first state, and LateUpdate repaints when the value differs from shown_, so a steady
 * switch costs one comparison per frame.
 */
#include "assets/switch_look.h"

#include "data/resource_mgr.h"
#include "data/table_load_error.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

namespace assets {

void SwitchLook::Start() {
    if (const platform::ui::Toggle* t = toggle.Get()) Show(t->value());
}

void SwitchLook::LateUpdate() {
    const platform::ui::Toggle* t = toggle.Get();
    if (t != nullptr && static_cast<int>(t->value()) != shown_) Show(t->value());
}

void SwitchLook::Show(bool on) {
    shown_ = on ? 1 : 0;
    if (platform::SceneObject* k = knob.Get()) {
        platform::Vector3 p = k->transform().localPosition();
        p.x = on ? knobTravel : -knobTravel;
        k->transform().SetLocalPosition(p);
    }
    if (platform::ui::Label* lb = stateLb.Get()) {
        std::string word;
        // Without the catch, a failed caption table would throw out of Start or LateUpdate.
        try {
            word = game::ResourceMgr::GetCapt(on ? "option_on" : "option_off");
        } catch (const game::TableLoadError&) {
            word = on ? "ON" : "OFF";  // the caption table's failure is reported where it loads
        }
        lb->SetText(word);
        platform::Vector3 p = lb->transform().localPosition();
        // The word takes the opposite sign to the knob: by default, on puts the knob at 47 and the
        // word at -26.
        p.x = on ? -wordOffset : wordOffset;
        lb->transform().SetLocalPosition(p);
        lb->SetColor(on ? platform::Color{1, 1, 1, 1} : platform::Color{0.62f, 0.67f, 0.8f, 1});
    }
}

}  // namespace assets
