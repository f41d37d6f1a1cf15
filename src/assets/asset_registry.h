#pragma once
// Registers every authored asset of the game with the engine: the two scenes, the object
// templates, themes, models and sounds, each under the path the game asks for.

namespace assets {

// Safe to call again (after Resources::ClearRegistry or a change of resources folder).
void RegisterAll();

}  // namespace assets
