#pragma once
// UserDefault: the persistent key-value store (booleans, integers, strings) in one SQLite
// file of the writable directory. Writes are held in memory until flush(), which makes all
// of them durable in one committed transaction: a crash leaves the state of the last flush.
// A damaged store file is renamed to "<file>.damaged" (then "-2", "-3" …, never over an earlier
// copy) and the game starts with an empty store (one log line). A store file that exists but
// cannot be opened is left alone: the game runs on an in-memory store and canSave() says so.
// A store table of another shape is copied into ours, keeping its values.

#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.sqlite";

    // Opens the store in FileUtils' writable directory on first use.
    static UserDefault* getInstance();
    // Closes the store without flushing; the next getInstance() reopens it from the current
    // writable directory (tests, and a child process after fork()).
    static void reset();
    // Path of the store file in the current writable directory.
    static std::string getFilePath();

    // Reads see unflushed writes. A key stored with another type converts loosely
    // ("12" → 12); an absent key gives the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Commits every write since the last flush as one transaction; false (and a log line)
    // when the disk refused it, in which case the writes stay pending for the next flush.
    bool flush();
    // Whether writes are waiting for a flush.
    bool hasPendingWrites() const { return !pending_.empty(); }
    // False when progress cannot be kept: the store file could not be opened, is read-only,
    // the last flush failed, or the place the file is kept cannot keep it (RecordStorage).
    // saveProblem() is the one-line reason ("" when it can save).
    bool canSave() const { return saveProblem().empty(); }
    std::string saveProblem() const;

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    using Stored = std::variant<long long, std::string>;

    UserDefault() = default;
    void open(const std::string& path);
    // An SQLite result code: SQLITE_OK, or why the file could not serve as the store.
    int openAt(const std::string& path);
    void close();
    bool prepareStatements();
    // Pending value, else the stored one; false when the key has neither.
    bool lookup(const std::string& key, Stored& out);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Stored> pending_;
    std::string problem_;
    bool flushFailed_ = false;
};

} // namespace eng
