#pragma once
#include <string>

#include "app/FrameTap.h"
#include "platform/replay/ReplayData.h"

namespace wl {

class Game;

/// Plays a recorded match on a game made for it: the start state is put back before the first
/// frame, and every frame gets the recorded length, input, network, focus changes and service
/// answers in place of its own. The window's own input reaches nothing but the back key, which
/// skips the rest.
class ReplayPlayback final : public FrameTap {
public:
    ReplayPlayback(Game& game, const Replay& replay);
    ~ReplayPlayback() override;
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    /// Puts the start state back and builds the match (now, or in the first frame, as recorded).
    /// Returns why the replay cannot start, or "".
    std::string Start();

    void BeforeTick(float& seconds) override;
    void AfterTick() override;
    /// The frames of the run before the match fly by undrawn.
    bool watched() const override;

    /// Whether the service answers the next frame ran in its recording have all reached the queue.
    /// A replay in a window holds its next frame until they have rather than wait inside it: in a
    /// page, the workers that bring them may need the page's thread to be free.
    bool AnswersReady() const;

    /// Every recorded frame has run, the back key skipped the rest, or the match parted from its
    /// recording.
    bool done() const { return skipped_ || !error_.empty() || next_ >= replay_.frames.size(); }
    bool skipped() const { return skipped_; }
    /// Why the match parted from its recording ("" while it has not).
    const std::string& error() const { return error_; }
    /// After the last frame: why the end differs from the recorded one, or "".
    std::string CheckEnd() const;

private:
    void TakeAnswers(const std::vector<uint64_t>& tickets);
    void Part(const std::string& why);

    Game& game_;
    const Replay& replay_;
    size_t next_ = 0;        // the frame to run next
    size_t agreedUpTo_ = 0;  // the last frame whose checkpoint agreed
    bool skipped_ = false;
    std::string error_;
};

}  // namespace wl
