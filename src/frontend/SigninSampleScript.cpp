/*
 * Carries a sign-in from request to avatar. The three sign-in methods go through StartSignIn,
 * whose answer reaches OnAuthenticationFinished; that stores the login and starts the picture
 * download, which ends in AvatarArrived. Both later steps compare the sign-out count taken at the
 * request with signOuts_ and return early if it has moved. Meanwhile Update looks up missing
 * widgets and retries a silent sign-in when the network returns.
 */
#include "frontend/SigninSampleScript.h"

#include "frontend/HomeManager.h"
#include "frontend/Utils_.h"
#include "frontend/infoGetter.h"
#include "platform/core/Debug.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

Services* TheServices() { return ServiceLocator::Get(); }

bool LoggedInWithGoogle() { return PlayerPrefs::GetInt(Utils_::LOGGED) == Utils_::GG; }

}  // namespace

SigninSampleScript::SigninSampleScript() {
    RegisterMethod("OnSignIn", [this] { OnSignIn(); });
    RegisterMethod("OnSignOut", [this] { OnSignOut(); });
    RegisterMethod("OnDisconnect", [this] { OnDisconnect(); });
    RegisterMethod("OnGamesSignIn", [this] { OnGamesSignIn(); });
    RegisterMethod("OnSignInSilently", [this] { OnSignInSilently(); });
}

void SigninSampleScript::Awake() {
    configuration = SignInConfiguration{webClientId, true, false};
    if (LoggedInWithGoogle()) OnSignInSilently();
}

void SigninSampleScript::Update() {
    FindIdentity();
    const bool online = Application::IsNetworkReachable();
    // noNt turns the network state into an edge: the retry runs once per reconnection, not every
    // frame. It starts at 0, so a start with the network up does not repeat the attempt made in
    // Awake.
    if (online && noNt == 1) {
        if (LoggedInWithGoogle()) OnSignInSilently();
        noNt = 0;
    } else if (!online && noNt == 0) {
        noNt = 1;
    }
}

void SigninSampleScript::FindIdentity() {
    // The scene-wide search runs only while a widget is missing, and a reference that is already
    // set is never replaced.
    if (statusText && Avata_) return;
    const infoGetter* info = FindObjectOfType<infoGetter>();
    if (!info) return;
    if (!statusText) {
        const GameObject* holder = info->gameObject()->GetChild(0);
        if (Text* text = holder ? holder->GetComponent<Text>() : nullptr) statusText = text;
    }
    if (!Avata_) {
        if (Image* image = info->GetComponent<Image>()) Avata_ = image;
    }
}

void SigninSampleScript::OnSignIn() {
    if (HomeManager* home = FindObjectOfType<HomeManager>()) home->playBtnTap();
    StartSignIn(false, false);
}

void SigninSampleScript::OnSignInSilently() { StartSignIn(false, true); }

void SigninSampleScript::OnGamesSignIn() { StartSignIn(true, false); }

void SigninSampleScript::OnSignOut() {
    // Counted before the service is asked, and even when there are no services, so a request still
    // under way no longer matches.
    ++signOuts_;
    if (Services* services = TheServices()) services->signIn->SignOut();
}

void SigninSampleScript::OnDisconnect() {
    ++signOuts_;
    if (Services* services = TheServices()) services->signIn->Disconnect();
}

void SigninSampleScript::StartSignIn(bool games, bool silently) {
    Services* services = TheServices();
    if (!services) return;
    // Both flags are written for each request because the configuration is kept between them; a
    // games sign-in would otherwise leave its choice to the next ordinary one.
    configuration.useGameSignIn = games;
    configuration.requestIdToken = !games;
    SignInService& service = *services->signIn;
    service.Configure(configuration);
    // The answer may come after this object is gone (a scene load): then it is dropped.
    auto finished = [self = Ref<SigninSampleScript>(this), signOuts = signOuts_](const SignInResult& result) {
        if (self) self->OnAuthenticationFinished(result, signOuts);
    };
    silently ? service.SignInSilently(finished) : service.SignIn(finished);
}

void SigninSampleScript::OnAuthenticationFinished(const SignInResult& result, int signOuts) {
    // A failed or cancelled sign-in changes nothing the player sees; the service logged why.
    if (!result.IsSuccess() || signOuts != signOuts_) return;
    // The answer may come before Update has run for the first time, since Awake can already start
    // a silent sign-in.
    FindIdentity();
    if (Text* text = statusText.get()) text->text = result.displayName;
    imageUrl = result.imageUrl;
    // This stored kind is what makes Awake and Update sign in silently from now on.
    PlayerPrefs::SetInt(Utils_::LOGGED, Utils_::GG);
    PlayerPrefs::Save();
    Services* services = TheServices();
    if (!services) return;
    services->pictures->Download(imageUrl, [self = Ref<SigninSampleScript>(this), signOuts](SpriteRef picture) {
        if (self) self->AvatarArrived(picture, signOuts);
    });
}

void SigninSampleScript::AvatarArrived(const SpriteRef& picture, int signOuts) {
    if (signOuts != signOuts_) return;
    FindIdentity();
    // Kept apart from the widget, so the picture survives even if no avatar is found at this
    // moment.
    if (picture) signedInPicture = picture;
    if (Image* avatar = Avata_.get(); avatar && picture) avatar->sprite = picture;
    if (HomeManager* home = FindObjectOfType<HomeManager>()) home->afterlogin();
}

}  // namespace wl
