/*
 * Sets animator parameters by name, behind two kinds of guard. The overloads with a list and the
 * IfExists ones test their guard, then forward to the direct setters, where the name is hashed and
 * a null animator is dropped. AddAnimatorParamaterIfExists fills the lists that the first kind
 * consults, so it has to run before those setters can have an effect.
 */
#include "util/animator_helper.h"

#include <algorithm>

namespace game {
namespace {

using platform::Animator;

// Exact, case-sensitive comparison; an empty list lets no name through.
bool Listed(const AnimatorHelper::Names& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
// The null test comes first, so a null animator declares nothing. The kind has to match too: a
// Float parameter does not pass a Bool check.
bool Declares(const Animator* a, std::string_view name, AnimatorHelper::Kind kind) {
    return a && a->HasParameterOfType(name, kind);
}
int32_t Hash(std::string_view name) {
    return Animator::StringToHash(name);
}

}  // namespace

// The list holds names without kinds, so a listed Float name passes here as well; choosing the
// setter that fits the parameter is up to the caller.
void AnimatorHelper::UpdateAnimatorBool(Animator* a, std::string_view name, bool value,
                                        const Names& names) {
    if (Listed(names, name)) UpdateAnimatorBool(a, name, value);
}
void AnimatorHelper::UpdateAnimatorTrigger(Animator* a, std::string_view name, const Names& names) {
    if (Listed(names, name)) UpdateAnimatorTrigger(a, name);
}
void AnimatorHelper::SetAnimatorTrigger(Animator* a, std::string_view name, const Names& names) {
    if (Listed(names, name)) SetAnimatorTrigger(a, name);
}
void AnimatorHelper::UpdateAnimatorFloat(Animator* a, std::string_view name, float value,
                                         const Names& names) {
    if (Listed(names, name)) UpdateAnimatorFloat(a, name, value);
}
void AnimatorHelper::UpdateAnimatorInteger(Animator* a, std::string_view name, int32_t value,
                                           const Names& names) {
    if (Listed(names, name)) UpdateAnimatorInteger(a, name, value);
}

// Does not ask whether the controller declares the name; the IfExists variant does that.
void AnimatorHelper::UpdateAnimatorBool(Animator* a, std::string_view name, bool value) {
    if (a) a->SetBool(Hash(name), value);
}
void AnimatorHelper::UpdateAnimatorTrigger(Animator* a, std::string_view name) {
    if (a) a->SetTrigger(Hash(name));
}
void AnimatorHelper::SetAnimatorTrigger(Animator* a, std::string_view name) {
    UpdateAnimatorTrigger(a, name);
}
void AnimatorHelper::UpdateAnimatorFloat(Animator* a, std::string_view name, float value) {
    if (a) a->SetFloat(Hash(name), value);
}
void AnimatorHelper::UpdateAnimatorInteger(Animator* a, std::string_view name, int32_t value) {
    if (a) a->SetInteger(Hash(name), value);
}

void AnimatorHelper::UpdateAnimatorBoolIfExists(Animator* a, std::string_view name, bool value) {
    if (Declares(a, name, Kind::Bool)) UpdateAnimatorBool(a, name, value);
}
void AnimatorHelper::UpdateAnimatorTriggerIfExists(Animator* a, std::string_view name) {
    if (Declares(a, name, Kind::Trigger)) UpdateAnimatorTrigger(a, name);
}
// Inherits both the declaration check and the null check from the method it forwards to.
void AnimatorHelper::SetAnimatorTriggerIfExists(Animator* a, std::string_view name) {
    UpdateAnimatorTriggerIfExists(a, name);
}
void AnimatorHelper::UpdateAnimatorFloatIfExists(Animator* a, std::string_view name, float value) {
    if (Declares(a, name, Kind::Float)) UpdateAnimatorFloat(a, name, value);
}
void AnimatorHelper::UpdateAnimatorIntegerIfExists(Animator* a, std::string_view name,
                                                   int32_t value) {
    if (Declares(a, name, Kind::Int)) UpdateAnimatorInteger(a, name, value);
}

// Stores its own copy of the name, so the caller's text may go away afterwards. Adding a name
// twice lists it twice, which does not change what Listed answers.
void AnimatorHelper::AddAnimatorParamaterIfExists(Animator* a, std::string_view name, Kind kind,
                                                  Names& names) {
    if (Declares(a, name, kind)) names.emplace_back(name);
}

}  // namespace game
