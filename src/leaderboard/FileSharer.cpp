/*
 * Builds a promotional text from the remote settings and passes it to the platform's share sheet,
 * with ShareScore also registered by name.
 */
#include "leaderboard/FileSharer.h"

#include "leaderboard/LeaderboardShared.h"
#include "platform/system/ShareSheet.h"

namespace wl {

using namespace leaderboard;

FileSharer::FileSharer() {
    RegisterMethod("ShareScore", [this] { ShareScore(); });
}

void FileSharer::ShareScore() {
    ClickSound();
    const RemoteData* remote = RemoteData::instance.get();
    // Without remote data the subject is empty and the text is just the line breaks and hashtags.
    const std::string subject = remote ? remote->LB_Share_Title : "";
    const std::string text = (remote ? remote->LB_Share_Description + remote->MyStoreLink : "") +
                             " \r\n\r\n\r\n\r\n#gaming #games #onlinegames #videogames #mobilegames";
    ShareText(subject, text);
}

void FileSharer::ShareText(const std::string& Subjecttxt, const std::string& txt) {
    ShareSheet::ShareText(Subjecttxt, txt);
}

}  // namespace wl
