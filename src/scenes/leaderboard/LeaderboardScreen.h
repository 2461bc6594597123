#pragma once

namespace wl {

class GameObject;

/// Builds the leaderboard's long-lived objects under `root` (the objects kept for the whole
/// run): the controller and the store, the leaderboard screen with its tabs, podium, list and
/// popups, and the name popup with its country picker. Registers the row and separator templates.
void BuildLeaderboardScreen(GameObject* root);

/// Adds the motivation popup to the match canvas, over the win screen (hidden until due).
void BuildMotivationPopup(GameObject* canvas);

}  // namespace wl
