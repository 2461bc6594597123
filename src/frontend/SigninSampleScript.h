#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"
#include "platform/services/signin/SignInService.h"

namespace wl {

class Image;
class Text;

/// The Google sign-in of the home screen: signs in (interactively from the provider choice,
/// silently at start and when the network returns for a player whose stored login is Google),
/// writes the display name into the player's name text, downloads the picture into the player's
/// avatar and then lets the home screen close its popups (HomeManager.afterlogin).
class SigninSampleScript : public Component {
    WL_COMPONENT(SigninSampleScript)
public:
    /// The client identifier used when no setting names one.
    static constexpr const char* kDefaultWebClientId = "woolly-lanes-desktop";

    SigninSampleScript();

    Ref<Text> statusText;  // the player's name; child 0 of the scene's infoGetter when empty
    std::string imageUrl;  // the signed-in user's picture address
    Ref<Image> Avata_;     // the player's avatar; the scene's infoGetter image when empty
    std::string webClientId = kDefaultWebClientId;
    SignInConfiguration configuration;
    int noNt = 0;  // 1 while the network is lost

    /// The signed-in player's downloaded picture, kept for the process so that the match scene
    /// shows it too; empty while logged out or before the download arrived.
    static inline SpriteRef signedInPicture;

    void Awake() override;
    void Update() override;

    // --- buttons ---------------------------------------------------------------------------
    void OnSignIn();
    void OnSignOut();
    void OnDisconnect();
    void OnGamesSignIn();
    void OnSignInSilently();

private:
    /// Hands the configuration to the service and starts an interactive or silent sign-in.
    void StartSignIn(bool games, bool silently);
    /// `signOuts` is the count of sign-outs when the request started: an answer (or its picture)
    /// that arrives after the player logged out is dropped, or it would log them in again.
    void OnAuthenticationFinished(const SignInResult& result, int signOuts);
    /// The downloaded picture (or nothing, when the download failed: the avatar stays) is the
    /// player's avatar now; the home screen closes its popups either way.
    void AvatarArrived(const SpriteRef& picture, int signOuts);
    void FindIdentity();

    int signOuts_ = 0;  // sign-outs and disconnects so far
};

}  // namespace wl
