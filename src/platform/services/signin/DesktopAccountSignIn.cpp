/*
 * Offers the operating system's user as a sign-in account. SignIn only opens a prompt, and
 * AnswerPrompt later ends it, either as cancelled or through Succeed. SignInSilently skips the
 * prompt and reaches Succeed when the marker file from an earlier sign-in exists. File work runs
 * on workers with a copy of the data directory, while the prompt, the avatar painting and the
 * callbacks belong to the main thread.
 */
#include "platform/services/signin/DesktopAccountSignIn.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/core/Debug.h"
#include "platform/services/pictures/PictureEncode.h"
#include "platform/services/pictures/PictureFetch.h"
#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {

constexpr const char* kAccountFile = "desktop_account";
constexpr const char* kAvatarFile = "account_avatar.png";

// Strips spaces and tabs at both ends; a text of nothing else becomes empty, which lets
// DesktopUserName move on to its next choice.
std::string Trimmed(std::string text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A plain tile in a colour of the name, for a build without the game's art.
SpriteRef PlainAvatar(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = kAvatarFile;
    sprite->width = sprite->height = 64;
    const size_t hash = std::hash<std::string>{}(name);
    // Each remainder lies in 0..127, so the channels stay within 96..223 and fit a byte. A hash of
    // 300 gives 96 + 44 = 140 red and 96 + 2 = 98 green.
    const uint8_t colour[4] = {uint8_t(96 + hash % 128), uint8_t(96 + hash / 128 % 128), 200, 255};
    for (int i = 0; i < 64 * 64; ++i) sprite->rgba.insert(sprite->rgba.end(), colour, colour + 4);
    return sprite;
}

// The error_code overload does not throw on a file system error, and a file that is already gone
// is no error at all.
void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

// Tries the full name, then the login name, then "Player". The strings in the entry point into the
// local buffer, so they must be copied into a std::string before returning.
std::string DesktopUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        // The comment field is "Full Name,Room,Phone,..."; the first part is the name.
        const std::string gecos = found->pw_gecos ? found->pw_gecos : "";
        const std::string fullName = Trimmed(gecos.substr(0, gecos.find(',')));
        if (!fullName.empty()) return fullName;
        if (found->pw_name && *found->pw_name) return found->pw_name;
    }
    return "Player";
}

DesktopAccountSignIn::DesktopAccountSignIn(std::filesystem::path dataDir, AccountAvatarPainter painter,
                                           MainThreadQueue& queue)
    : dataDir_(std::move(dataDir)), painter_(std::move(painter)), work_(queue) {}

void DesktopAccountSignIn::Configure(const SignInConfiguration&) {}

void DesktopAccountSignIn::SignIn(Done done) {
    // A second request replaces the first, which ends as cancelled.
    if (prompt_) AnswerPrompt(false);
    prompt_ = SignInPrompt{DesktopUserName()};
    promptDone_ = std::move(done);
}

// The pointer refers into prompt_ and is good only until the prompt is answered or replaced.
const SignInPrompt* DesktopAccountSignIn::OpenPrompt() const { return prompt_ ? &*prompt_ : nullptr; }

void DesktopAccountSignIn::AnswerPrompt(bool chosen) {
    if (!prompt_) return;
    prompt_.reset();
    Done done = std::move(promptDone_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    promptDone_ = nullptr;
    if (chosen) {
        Succeed(true, std::move(done));
        return;
    }
    work_.Post([done = std::move(done)] {
        if (done) done(SignInCancelled());
    });
}

// A remembered account takes two worker trips: one to look for the marker, then the one Succeed
// starts. The name is not stored, so it is asked of the system afresh.
void DesktopAccountSignIn::SignInSilently(Done done) {
    work_.Run([this, dataDir = dataDir_, done]() -> std::function<void()> {
        std::error_code ignored;
        const bool remembered = std::filesystem::is_regular_file(dataDir / kAccountFile, ignored);
        return [this, remembered, done] {
            if (remembered) {
                Succeed(false, done);
            } else if (done) {
                done(SignInFailed(SignInStatus::SignInRequired, "no desktop account signed in"));
            }
        };
    });
}

// Painting happens before the worker starts; the worker then gets copies and the shared sprite,
// not `this`. An empty painter or a null picture from it falls back to the plain tile.
void DesktopAccountSignIn::Succeed(bool remember, Done done) {
    const std::string name = DesktopUserName();
    SpriteRef avatar = painter_ ? painter_(name) : nullptr;
    if (!avatar) avatar = PlainAvatar(name);
    avatar->Pixels();  // a picture made in code paints on first use, which is main-thread work
    work_.Run([dataDir = dataDir_, name, avatar, remember, done]() -> std::function<void()> {
        std::string error;
        CreatePrivateDirectories(dataDir, error);  // a failure shows in the writes below
        const std::filesystem::path avatarFile = dataDir / kAvatarFile;
        // The address is filled in ahead of the write and cleared if that fails, so a result never
        // points to an avatar that was not saved.
        SignInResult result = SignInSucceeded(name, FileUrlOf(avatarFile));
        if (!WritePicturePng(*avatar, avatarFile, error)) {
            // The name still signs in; the game keeps its default avatar.
            Debug::LogWarning("Desktop account avatar not saved: " + error);
            result.imageUrl.clear();
        }
        // Only the file's existence counts later, not its text. The silent path passes false, as
        // the marker is already there.
        if (remember && !WriteFileAtomically(dataDir / kAccountFile, "signed in\n", error))
            Debug::LogWarning("Desktop account not remembered: " + error);
        return [done, result] {
            if (done) done(result);
        };
    });
}

// Forgets the account but leaves the avatar file; Disconnect removes both. Returning nullptr means
// there is no follow-up for the main thread.
void DesktopAccountSignIn::SignOut() {
    work_.Run([dataDir = dataDir_]() -> std::function<void()> {
        RemoveQuietly(dataDir / kAccountFile);
        return nullptr;
    });
}

void DesktopAccountSignIn::Disconnect() {
    work_.Run([dataDir = dataDir_]() -> std::function<void()> {
        RemoveQuietly(dataDir / kAccountFile);
        RemoveQuietly(dataDir / kAvatarFile);
        return nullptr;
    });
}

int DesktopAccountSignIn::PendingRequests() const { return work_.Pending(); }

}  // namespace wl
