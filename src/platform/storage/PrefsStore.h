#pragma once
#include <filesystem>
#include <string>

#include "platform/storage/PrefsFile.h"
#include "platform/storage/PrefsWriter.h"

namespace wl {

/// Stored preferences: int and string values by key, kept in one JSON file. Main thread only.
/// Reads and writes work on memory; changes reach the file through a background writer, at the
/// end of the frame (FlushIfDirty) or at once (Save), and the main thread never waits for the disk.
class PrefsStore {
public:
    /// Loads `file`. A missing file is an empty store; a corrupt one is moved aside with a warning;
    /// unusable entries are dropped with a warning each. A file that exists but cannot be read
    /// leaves the store empty with loadError() set, and then the store never writes the file.
    explicit PrefsStore(std::filesystem::path file);
    /// Hands over unflushed changes and waits until they are on disk.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// The int under `key`, or `def` when the key is missing or holds a string.
    int GetInt(const std::string& key, int def = 0) const;
    /// The string under `key`, or `def` when the key is missing or holds an int.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    /// Stores an int, replacing whatever the key held.
    void SetInt(const std::string& key, int value);
    /// Stores a string, replacing whatever the key held. In keys and strings, bytes that are not
    /// UTF-8 are replaced (with a warning), since the file could not keep them.
    void SetString(const std::string& key, const std::string& value);
    /// True when the key holds a value of either type.
    bool HasKey(const std::string& key) const;
    /// Removes one key.
    void DeleteKey(const std::string& key);
    /// Removes every key.
    void DeleteAll();

    /// End of frame: hands the values to the writer if they changed (or the last write failed).
    void FlushIfDirty();
    /// Hands the values to the writer now, changed or not.
    void Save();
    /// Blocks until everything handed over is on disk (quit, tests).
    void WaitForWrites();

    /// The prefs dump: the file's exact text for the current values.
    std::string ToJson() const;

    /// Why the file exists but could not be read; empty when it was loaded (or did not exist).
    const std::string& loadError() const;
    /// Why the most recent write failed; empty while the last write succeeded (or none was made).
    std::string LastSaveError() const;
    /// Whether LastSaveError() is not empty; cheap enough for every frame.
    bool SaveFailing() const;
    /// How many times the file was written or tried (for checking that failed saves back off).
    std::uint64_t SaveAttempts() const;

private:
    void Set(const std::string& key, PrefsValue value);
    void HandOver();

    PrefsValues values_;
    std::string loadError_;
    bool dirty_ = false;
    PrefsWriter writer_;
};

}  // namespace wl
