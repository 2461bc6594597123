#pragma once

// The parts of the home screen that grow with their own features. The home builder calls each
// once, in this order, after the screen's own buttons and before its overlays; each part adds
// its objects under the home canvas and wires them into the home controller.
namespace wl {

class GameObject;
class HomeManager;

namespace home {

/// Fills the sheep store popup. `storePop` is the popup's root "Store" (closed); its child 0
/// "pop" carries the frame's animator and "pop"'s child 0 "Panel" is the card, already titled.
/// The store closes through the controller's "onBackStore".
void BuildStorePopup(GameObject* storePop, HomeManager* home);

/// Builds the social login popups under `canvas` and sets the controller's `socialPop1` (the
/// frame), `socialPop2` (the choice of login provider) and `logInPop` (the logged-in panel).
void BuildLoginPopups(GameObject* canvas, HomeManager* home);

/// Adds the leaderboard's entry to the home screen: `buttonRow` is the row of round buttons
/// (its children are spread evenly after this call), `canvas` takes any screen of its own.
void BuildLeaderboardSlot(GameObject* canvas, GameObject* buttonRow, HomeManager* home);

/// Adds the home screen's prompts (rating, update) under `canvas`.
void BuildPromptSlot(GameObject* canvas, HomeManager* home);

}  // namespace home
}  // namespace wl
