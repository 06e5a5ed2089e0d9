#pragma once
// UserDefault: the persistent key-value store (booleans, integers, strings) in one SQLite
// file of the writable directory. Writes are held in memory until flush(), which makes all
// of them durable in one committed transaction: a crash leaves the state of the last flush.
// A damaged store file is renamed to "<file>.damaged" (then "-2", "-3" …, never over an earlier
// copy) and the game starts with an empty store (one log line). A store file that exists but
// cannot be opened is left alone: the game runs on an in-memory store and canSave() says so.
// A store table of another shape is copied into ours, keeping its values.
// One game per record: the store is locked for as long as it is open (UserDefaultLock). A game
// that finds the record locked by another runs on an in-memory store, writes nothing there, and
// isRecordInUse() says so.
// Several changes that belong together commit as one: see UserDefault::Transaction.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class UserDefaultLock;

class UserDefault {
public:
    // Holds back every flush() made while it lives; the outermost one commits all writes since
    // it began in one transaction, at commit() or when it goes. A player action that changes
    // several values (coins and the chest they pay for) opens one, so that a crash keeps all
    // of it or none. Not to outlive the store (reset()).
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends this scope at once. The outermost answers whether the writes were stored; an
        // inner one answers true (its writes go with the outer one).
        bool commit();

    private:
        UserDefault* store_;
        bool open_ = true;
    };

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
    // Inside a Transaction it only marks the writes for the transaction's commit (and answers
    // true). Also false when the store cannot keep anything (canSave()), though the writes
    // are then kept in memory for the rest of the game.
    bool flush();
    // Whether writes are waiting for a flush.
    bool hasPendingWrites() const { return !pending_.empty(); }
    // False when progress cannot be kept: the store file could not be opened, is read-only,
    // the last flush failed, or the place the file is kept cannot keep it (RecordStorage).
    // saveProblem() is the one-line reason ("" when it can save).
    bool canSave() const { return saveProblem().empty(); }
    std::string saveProblem() const;
    // True when another game holds this record: this one must say so and keep off it.
    bool isRecordInUse() const { return recordInUse_; }

    // Called on the main thread each time a flush fails after the store could save, with the
    // reason, so that the player hears at once that progress is not being kept. Survives reset().
    static void setSaveFailureListener(std::function<void(const std::string& problem)> listener);
    // Tests: asked before each commit; false makes that commit fail as a full disk does.
    // Empty to remove. Survives reset().
    static void setCommitFaultForTests(std::function<bool()> allowCommit);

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
    bool commitPending();
    void reportFailure();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Stored> pending_;
    std::string problem_;
    bool flushFailed_ = false;
    bool recordInUse_ = false;
    std::unique_ptr<UserDefaultLock> lock_;
    int transactionDepth_ = 0;
    bool flushHeldBack_ = false;
};

} // namespace eng
