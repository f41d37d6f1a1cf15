/*
 * Shows a long run of numbered items with a few child rows, by hopping rows that fall far behind
 * the scroll to the other end. A sort, made by Start unless one ran earlier, fixes the slot order
 * in rows_, lays the rows out from number 0 and then wraps them. After that Update wraps again
 * when the content's world position changes. A row's number is not stored but read back from its
 * local position, so moving a row by hand renumbers it.
 */
#include "platform/ui/recycled_list.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/scroll_view.h"

namespace platform::ui {

ScrollView* RecycledList::scrollView() const {
    const Transform* p = transform().parent();
    return p != nullptr ? p->sceneObject().GetComponentInParent<ScrollView>() : nullptr;
}

bool RecycledList::vertical() const {
    const ScrollView* v = scrollView();
    return v == nullptr || v->isVertical();
}

// Skips rows that no longer resolve, as the slot counts in ResetRowPositions and WrapContent do,
// so indexes here agree with wrapIndex.
std::vector<SceneObject*> RecycledList::rows() const {
    std::vector<SceneObject*> out;
    for (const auto& r : rows_)
        if (SceneObject* o = r.Get()) out.push_back(o);
    return out;
}

// Rounding absorbs float drift: with item size 100, a row at y -299.9 is still number -3.
int RecycledList::RealIndexOf(const SceneObject& row) const {
    const Vector3& p = row.transform().localPosition();
    const float along = vertical() ? p.y : p.x;
    return static_cast<int>(std::lround(along / static_cast<float>(itemSize_)));
}

void RecycledList::InitializeRow(SceneObject& row, int wrapIndex) {
    if (onInitializeItem) onInitializeItem(row, wrapIndex, RealIndexOf(row));
}

void RecycledList::SortBasedOnScrollMovement() {
    rows_.clear();
    Transform::Children children = transform().children();
    const bool v = vertical();
    // Canvas y points up, so the larger y comes first; rows at equal positions keep their child
    // order.
    std::stable_sort(children.begin(), children.end(), [v](const Transform* a, const Transform* b) {
        return v ? a->localPosition().y > b->localPosition().y
                 : a->localPosition().x < b->localPosition().x;
    });
    for (Transform* c : children) rows_.emplace_back(&c->sceneObject());
    ResetRowPositions();
}

void RecycledList::SortAlphabetically() {
    rows_.clear();
    Transform::Children children = transform().children();
    std::stable_sort(children.begin(), children.end(), [](const Transform* a, const Transform* b) {
        return a->sceneObject().name() < b->sceneObject().name();
    });
    for (Transform* c : children) rows_.emplace_back(&c->sceneObject());
    ResetRowPositions();
}

void RecycledList::ResetRowPositions() {
    // Keeps Start from sorting again over an order that was chosen before it ran.
    sorted_ = true;
    const bool v = vertical();
    const float item = static_cast<float>(itemSize_);
    int slot = 0;
    for (const auto& ref : rows_) {
        SceneObject* row = ref.Get();
        if (row == nullptr) continue;
        const float z = row->transform().localPosition().z;
        row->transform().SetLocalPosition(v ? Vector3(0, -slot * item, z)
                                            : Vector3(slot * item, 0, z));
        InitializeRow(*row, slot);
        ++slot;
    }
    WrapContent();
}

void RecycledList::WrapContent() {
    // Recorded before the early return, so Update does not retry each frame while there is no
    // view.
    lastContentPos_ = transform().position();
    const ScrollView* view = scrollView();
    if (view == nullptr || rows_.empty()) return;
    const bool v = vertical();
    const float item = static_cast<float>(itemSize_);
    // Hops are a whole span long, so rows stay evenly spaced. With 5 rows of 100 and the centre at
    // -300, the row at 0 is 300 away, beyond the 250 limit, and hops to -500, number -5.
    const float span = item * static_cast<float>(rows_.size());
    const float extents = span * 0.5f;
    // The view's centre in the content's units.
    const Vector3 centre3 = transform().InverseTransformPoint(view->transform().position());
    const float centre = v ? centre3.y : centre3.x;
    int slot = 0;
    for (const auto& ref : rows_) {
        SceneObject* row = ref.Get();
        if (row == nullptr) continue;
        Vector3 p = row->transform().localPosition();
        float& along = v ? p.y : p.x;
        bool moved = false;
        // A long jump (a reset, a fling) may need several hops; stop at the end of the range.
        for (int guard = 0; guard < 100000; ++guard) {
            const float distance = along - centre;
            float next = along;
            if (distance > extents)
                next = along - span;
            else if (distance < -extents)
                next = along + span;
            else
                break;
            // Tested before the move, so at the end of the range a row keeps its last valid place.
            if (!InRange(static_cast<int>(std::lround(next / item)))) break;
            along = next;
            moved = true;
        }
        if (moved) {
            row->transform().SetLocalPosition(p);
            InitializeRow(*row, slot);
        }
        ++slot;
    }
}

void RecycledList::Start() {
    if (!sorted_) SortBasedOnScrollMovement();
}

void RecycledList::Update() {
    if (transform().position() != lastContentPos_) WrapContent();
}

}  // namespace platform::ui
