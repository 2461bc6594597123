#pragma once

// The home screen's own parts, one builder each, shared by the home builder files.
namespace wl {

class Component;
class GameObject;
class HomeManager;

namespace home {

/// The help popup ("helpPopUp"): how a match works; closes through "OnOkHelp".
void BuildHelpPopup(GameObject* canvas, HomeManager* home);
/// The settings popup ("settingPopup"): sound, links, sharing; closes through "backFromSetting".
void BuildSettingsPopup(GameObject* canvas, HomeManager* home);
/// The profile popup ("profilePopUp"): the player's record; it closes itself.
void BuildProfilePopup(GameObject* canvas, HomeManager* home);
/// The multiplayer popup ("mPlayerPopup"): the two ways into a match. It opens and closes itself:
/// returns what its buttons bind to ("OpenmPlayerPopup", "ClosemPlayerPopup").
Component* BuildMultiplayerPopup(GameObject* canvas, HomeManager* home);
/// The loading overlay shown before matchmaking ("loadingImage").
void BuildLoadingOverlay(GameObject* canvas, HomeManager* home);
/// The matchmaking screen ("prepareCan").
void BuildMatchmakingScreen(GameObject* canvas, HomeManager* home);

}  // namespace home
}  // namespace wl
