#include "app/Game.h"

#include "app/StorageSystem.h"
#include "art/Pictures.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindowClipboard.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/http/HttpGet.h"
#include "platform/services/pictures/PictureDecode.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Application.h"
#include "platform/system/ShareSheet.h"
#include "platform/system/Toast.h"
#include "scenes/Scenes.h"

namespace wl {

Game::Game(std::unique_ptr<DesktopWindow> window, uint32_t seed, const std::filesystem::path& dataDirectory)
    : Game(std::move(window), nullptr, seed, dataDirectory) {}

Game::Game(DesktopWindow* sharedWindow, uint32_t seed, const std::filesystem::path& dataDirectory)
    : Game(nullptr, sharedWindow, seed, dataDirectory) {}

Game::Game(std::unique_ptr<DesktopWindow> owned, DesktopWindow* window, uint32_t seed,
           const std::filesystem::path& dataDirectory)
    : prefs_(std::make_unique<PrefsStore>(dataDirectory / "prefs.json")),
      ownedWindow_(std::move(owned)),
      window_(ownedWindow_ ? ownedWindow_.get() : window),
      engine_(std::make_unique<Engine>()) {
    input_ = engine_->AddSystem(std::make_unique<InputSystem>());
    engine_->AddSystem(std::make_unique<PhysicsSystem>());
    engine_->AddSystem(std::make_unique<TweenSystem>());
    auto* audio = engine_->AddSystem(std::make_unique<AudioSystem>());
    engine_->AddSystem(std::make_unique<StorageSystem>(*prefs_));
    if (window_) {
        if (ownedWindow_) audio->OpenDevice();  // without one the game stays silent
        render_ = engine_->AddSystem(std::make_unique<RenderSystem>(*window_));
        Toast::SetPresenter([render = render_](const std::string& text) { render->ShowToast(text); });
        ShareSheet::SetClipboardWriter(&SetWindowClipboardText);
    }
    engine_->random().InitState(seed);
    AllowHttpTransfers();  // a run before this one in the same process may have cancelled them
    AllowPictureDecodes();
    PlayerPrefs::Bind(prefs_.get());
    services_ = std::make_unique<Services>(MakeDesktopServices(CurrentLaunchOptions().services, dataDirectory,
                                                               engine_->mainThread(), &art::AccountAvatar));
    ServiceLocator::Provide(services_.get());
    // Every start builds the leaderboard, which asks for the flag list: reading it (iso-codes'
    // names) overlaps the scenes' building instead of holding up the first frame.
    if (services_->countryFlags) services_->countryFlags->StartLoading();
    RegisterScenes(*engine_);
}

Game::~Game() {
    Toast::SetPresenter(nullptr);
    ShareSheet::SetClipboardWriter(nullptr);
    ServiceLocator::Provide(nullptr);
    services_.reset();
    engine_.reset();  // components may still use PlayerPrefs while the scenes unload
    PlayerPrefs::Bind(nullptr);
}

bool Game::HasScene(const std::string& name) const {
    for (int i = 0; i < engine_->sceneCount(); ++i)
        if (engine_->sceneName(i) == name) return true;
    return false;
}

void Game::StartScene(const std::string& name) {
    if (name.empty())
        engine_->LoadScene(0);
    else
        engine_->LoadScene(name);
    engine_->ApplyPendingSceneLoad();
}

void Game::Quit() {
    engine_->NotifyQuit();
    // As a phone gives an app going to the background a moment, the writes in flight and those the
    // quit handlers started (the score's submission) get up to kQuitGrace to finish; the window
    // goes at once and they finish behind it.
    if (window_) window_->Hide();
    // No picture is shown any more: answers that arrive while the writes finish start no decode.
    CancelPictureDecodes();
    services_->FinishPendingWork(engine_->mainThread(), kQuitGrace);
    // Whatever has not answered by now is given up; nothing waits for it from here on.
    CancelHttpTransfers();
    prefs_->FlushIfDirty();
    prefs_->WaitForWrites();
    Application::KeepDeviceId();  // a first start's new identifier, written beside everything else
}

void Game::SettleServices() {
    // Bounded: a service that never answers (a hung server past its own time-out) must not hang
    // the driver; its answer then simply lands later.
    services_->WaitForPendingRequests(std::chrono::seconds(30));
    // Likewise the stored preferences: a save that fails is then noticed in the same frame on
    // every run, and so is the toast that says so.
    prefs_->WaitForWrites();
}

void Game::Abandon() {
    CancelHttpTransfers();
    CancelPictureDecodes();
    prefs_->WaitForWrites();
    Application::KeepDeviceId();
}

}  // namespace wl
