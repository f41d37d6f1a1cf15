#pragma once
// Guarded setters of a figure's animation parameters. Each family sets a value (or fires a
// trigger) on the animator:
//  - with a list of names: only when the name is in the list (a list built once, below);
//  - without one: directly;
//  - "IfExists": only when the animator's controller declares the name with the matching kind.
// The two trigger setters of each family do the same; they differ only in name. A null animator
// is left alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"

namespace game {

class AnimatorHelper {
  public:
    using Names = std::vector<std::string>;
    using Kind = platform::AnimatorParameterType;

    static void UpdateAnimatorBool(platform::Animator* animator, std::string_view name, bool value,
                                   const Names& names);
    static void UpdateAnimatorTrigger(platform::Animator* animator, std::string_view name,
                                      const Names& names);
    static void SetAnimatorTrigger(platform::Animator* animator, std::string_view name,
                                   const Names& names);
    static void UpdateAnimatorFloat(platform::Animator* animator, std::string_view name,
                                    float value, const Names& names);
    static void UpdateAnimatorInteger(platform::Animator* animator, std::string_view name,
                                      int32_t value, const Names& names);

    static void UpdateAnimatorBool(platform::Animator* animator, std::string_view name, bool value);
    static void UpdateAnimatorTrigger(platform::Animator* animator, std::string_view name);
    static void SetAnimatorTrigger(platform::Animator* animator, std::string_view name);
    static void UpdateAnimatorFloat(platform::Animator* animator, std::string_view name,
                                    float value);
    static void UpdateAnimatorInteger(platform::Animator* animator, std::string_view name,
                                      int32_t value);

    static void UpdateAnimatorBoolIfExists(platform::Animator* animator, std::string_view name,
                                           bool value);
    static void UpdateAnimatorTriggerIfExists(platform::Animator* animator, std::string_view name);
    static void SetAnimatorTriggerIfExists(platform::Animator* animator, std::string_view name);
    static void UpdateAnimatorFloatIfExists(platform::Animator* animator, std::string_view name,
                                            float value);
    static void UpdateAnimatorIntegerIfExists(platform::Animator* animator, std::string_view name,
                                              int32_t value);

    // Appends the name to `names` when the controller declares it with that kind (spelled so).
    static void AddAnimatorParamaterIfExists(platform::Animator* animator, std::string_view name,
                                             Kind kind, Names& names);
};

}  // namespace game
