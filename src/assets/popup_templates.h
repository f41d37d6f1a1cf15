#pragma once
// The popup templates, "Prefabs/Ui/Popup/" + kind, for the generic popups (message, connecting,
// notice, sliding banner, timer, tutorials, cloud, language) and the two option popups. Kinds
// built elsewhere register their own.

namespace assets {

void RegisterPopups();

// The groups RegisterPopups registers.
void RegisterMessagePopups();
void RegisterUtilityPopups();
void RegisterOptionPopups();
void RegisterOnlinePopups();

}  // namespace assets
