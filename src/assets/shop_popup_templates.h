#pragma once
// The shop popups' templates: "Prefabs/Ui/Popup/TrainerPopup" and "Prefabs/Ui/Popup/ArenaPopup",
// each a frame with a title, a close button and a scrolling list whose rows build their content
// (a TrainerListUi or ArenaListUi row) the first time they are shown.

namespace assets {

void RegisterShopPopups();

}  // namespace assets
