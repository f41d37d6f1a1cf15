#pragma once
// Templates of the reward popups: the earnings popups (away earnings, level-up reward, advert
// reward) and the race result popups with the rank list row.

#include <string_view>

namespace assets {

// The content template of one rank list row (a RankListUi), made by the rows' content loaders.
inline constexpr std::string_view kRankListUiPath = "Prefabs/Ui/List/RankListUi";

void RegisterRewardPopups();
void RegisterEarningsPopups();
void RegisterResultPopups();

}  // namespace assets
