#pragma once
#include <functional>
#include <string>

namespace wl {

/// The stand-in for the phone's share sheet. On the desktop sharing puts the text on the
/// clipboard and says so in a toast; headless there is no clipboard and the share is only
/// recorded. Main thread only.
class ShareSheet {
public:
    ShareSheet() = delete;

    /// What was shared last.
    struct Shared {
        std::string subject;
        std::string text;
    };

    /// Offers plain text with a subject to share.
    static void ShareText(const std::string& subject, const std::string& text);
    static const Shared& Last();

    /// What puts text on the system clipboard; the desktop window installs one, nullptr removes it.
    using ClipboardWriter = std::function<bool(const std::string& text)>;
    static void SetClipboardWriter(ClipboardWriter writer);

    /// Forgets the last share (tests).
    static void ResetForTests();
};

}  // namespace wl
