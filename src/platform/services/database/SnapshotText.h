#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace wl {

/// The JSON text a snapshot reads: a string of its own, or a part of a text it shares with the
/// store it was read from. A store never changes a text once it has handed it out (a write makes
/// the next text and swaps it in), so a whole read of a large node costs no copy of the node: the
/// shared text lives as long as the last snapshot that holds it. Views into it stay valid for the
/// snapshot's life, so it is never copied or moved.
class SnapshotText {
public:
    SnapshotText() = default;
    SnapshotText(const SnapshotText&) = delete;
    SnapshotText& operator=(const SnapshotText&) = delete;

    /// Takes `text` as its own.
    SnapshotText& operator=(std::string text) {
        shared_.reset();
        owned_ = std::move(text);
        view_ = owned_;
        return *this;
    }
    /// Reads `part`, a view into `whole`, and keeps `whole` alive for it.
    void Share(std::shared_ptr<const std::string> whole, std::string_view part) {
        owned_ = {};
        shared_ = std::move(whole);
        view_ = part;
    }

    std::string_view view() const { return view_; }
    operator std::string_view() const { return view_; }
    /// A copy, for readers that keep the text beyond the snapshot.
    operator std::string() const { return std::string(view_); }
    const char* data() const { return view_.data(); }
    size_t size() const { return view_.size(); }
    bool empty() const { return view_.empty(); }

    friend bool operator==(const SnapshotText& text, std::string_view other) { return text.view_ == other; }

private:
    std::string owned_;
    std::shared_ptr<const std::string> shared_;
    std::string_view view_;
};

}  // namespace wl
