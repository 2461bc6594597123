/*
 * Records each share before trying the clipboard, so Last() has it even when no writer is
 * installed or the writer fails. The writer's result picks the toast; without a writer there is
 * only a log line.
 */
#include "platform/system/ShareSheet.h"

#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"
#include "platform/system/Toast.h"

namespace wl {

namespace {
ShareSheet::Shared gLast;
ShareSheet::ClipboardWriter gClipboard;
[[maybe_unused]] const bool kTracked = ProcessState::Track(gLast) && ProcessState::Track(gClipboard);
}  // namespace

void ShareSheet::ShareText(const std::string& subject, const std::string& text) {
    gLast = {subject, text};
    if (!gClipboard) {
        Debug::Log("share \"" + subject + "\": no clipboard here, nothing copied");
        return;
    }
    if (gClipboard(text))
        Toast::Show("Copied to the clipboard, ready to share");
    else
        Toast::Show("Could not copy to the clipboard");
}

const ShareSheet::Shared& ShareSheet::Last() { return gLast; }

void ShareSheet::SetClipboardWriter(ClipboardWriter writer) { gClipboard = std::move(writer); }

// Removes the clipboard writer as well, so later shares are only recorded until one is set again.
void ShareSheet::ResetForTests() {
    gLast = {};
    gClipboard = nullptr;
}

}  // namespace wl
