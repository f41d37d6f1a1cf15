#pragma once
// Names, paths and text formats shared across the game. Formats use numbered placeholders and
// are filled with FormatText (util/text_format.h).

#include <cstdint>
#include <string_view>

namespace game {

struct ConstHelper {
    // No index, or not set: race rankings, the game scene's race distance, empty list slots.
    static constexpr int32_t kInvalidValue = -1;

    // The first scene is started by the platform; only the game scene is loaded by name.
    static constexpr std::string_view kPregameScene = "PreGameScene";
    static constexpr std::string_view kGameScene = "GameScene";

    // {0} = floating-label template name.
    static constexpr std::string_view kUiPfPath = "Prefabs/Ui/Etc/{0}";
    static constexpr std::string_view kGameSceneUiPfPath = "Prefabs/Ui/SceneUi/GameSceneUi";
    static constexpr std::string_view kPreGameSceneUiPfPath = "Prefabs/Ui/SceneUi/PreGameSceneUi";

    // Rank label of a race row without a score.
    static constexpr std::string_view Question = "???";
    // Rank label from 4th place on; {0} = place number.
    static constexpr std::string_view Ranking = "{0}th";

    static constexpr std::string_view kPlusValue = "+{0}";
    static constexpr std::string_view kCountValue = "X{0}";
    static constexpr std::string_view kPercent = "{0}%";
    static constexpr std::string_view kPlusPercent = "+{0}%";
    static constexpr std::string_view kValSlashVal = "({0}/{1})";
    static constexpr std::string_view kEffectSkipEventName = "skip";
};

}  // namespace game
