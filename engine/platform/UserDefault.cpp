#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordStorage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>

namespace eng {

namespace {
std::unique_ptr<UserDefault> g_instance;

// No stored value may make us allocate more than this (a hostile store file).
constexpr int kMaxValueBytes = 4 << 20;

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// quick_check reads every page, so a truncated or scribbled file is caught here, not later.
int checkStore(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* verdict = sqlite3_column_text(check, 0);
            rc = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        } else {
            rc = sqlite3_errcode(db);
        }
    }
    sqlite3_finalize(check);
    return rc;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// "<file>.damaged", or "<file>.damaged-2", "-3" … when earlier copies are there: a set-aside
// never replaces an earlier one.
std::string freeSetAsideName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int n = 2; exists(name) || exists(name + "-journal"); ++n) name = path + ".damaged-" + std::to_string(n);
    return name;
}

std::string setAside(const std::string& path) {
    const std::string target = freeSetAsideName(path);
    std::rename(path.c_str(), target.c_str());
    // A journal left by the damaged file must not be replayed into the fresh one.
    std::rename((path + "-journal").c_str(), (target + "-journal").c_str());
    return target;
}

// Copies a store table of another shape (no primary key, other column types) into the
// shape we write, keeping its values; the later of two rows with one key wins. A table
// whose rows cannot be copied is kept beside the new one under another name.
bool reshapeStore(sqlite3* db) {
    if (!exec(db, "BEGIN IMMEDIATE")) return false;
    bool ok = exec(db, "ALTER TABLE store RENAME TO store_reshaped") &&
              exec(db, "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, value)");
    if (ok) {
        const bool copied =
            exec(db, "INSERT OR REPLACE INTO store (key, value) SELECT CAST(key AS TEXT), value FROM store_reshaped "
                     "WHERE key IS NOT NULL ORDER BY rowid") ||
            exec(db, "INSERT OR REPLACE INTO store (key, value) SELECT CAST(key AS TEXT), value FROM store_reshaped "
                     "WHERE key IS NOT NULL");
        if (copied) ok = exec(db, "DROP TABLE store_reshaped");
    }
    if (ok && exec(db, "COMMIT")) return true;
    exec(db, "ROLLBACK");
    return false;
}
} // namespace

UserDefault* UserDefault::getInstance() {
    if (!g_instance) {
        g_instance.reset(new UserDefault());
        g_instance->open(getFilePath());
    }
    return g_instance.get();
}

void UserDefault::reset() { g_instance.reset(); }

std::string UserDefault::getFilePath() { return FileUtils::getInstance()->getWritablePath() + kFileName; }

UserDefault::~UserDefault() { close(); }

void UserDefault::open(const std::string& path) {
    problem_.clear();
    flushFailed_ = false;
    int rc = openAt(path);
    if (rc == SQLITE_OK) {
        if (sqlite3_db_readonly(db_, "main") == 1) problem_ = "the store " + path + " is read-only";
        return;
    }
    close();
    // Only a file that really is damaged is set aside. One that cannot be opened (owner,
    // mode, a folder in its place) may hold a whole record: it is left alone and not saved over.
    const bool damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
    if (damaged && exists(path)) {
        const std::string copy = setAside(path);
        log("the store %s is damaged; it was moved to %s and the game starts afresh", path.c_str(), copy.c_str());
        if (openAt(path) == SQLITE_OK) return;
        close();
    }
    problem_ = "cannot open the store " + path + " (" + sqlite3_errstr(rc) + ")";
    // The game still runs; it just forgets on exit.
    log("%s; progress will not be saved", problem_.c_str());
    if (openAt(":memory:") != SQLITE_OK) close();
}

int UserDefault::openAt(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_busy_timeout(db_, 2000);
    // A rollback journal keeps the store one file at rest; FULL syncs make a commit durable.
    if (!exec(db_, "PRAGMA journal_mode=DELETE") || !exec(db_, "PRAGMA synchronous=FULL"))
        return sqlite3_errcode(db_);
    int rc = checkStore(db_);
    if (rc != SQLITE_OK) return rc;
    if (!exec(db_, "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, value)"))
        return sqlite3_errcode(db_);
    if (prepareStatements()) return SQLITE_OK;
    // A table of another shape would leave the store unwritable for good.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (!reshapeStore(db_)) return sqlite3_errcode(db_);
    log("the store table had another shape; its values were copied into a new one");
    return prepareStatements() ? SQLITE_OK : sqlite3_errcode(db_);
}

bool UserDefault::prepareStatements() {
    return sqlite3_prepare_v2(db_, "SELECT value FROM store WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO store (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &upsert_, nullptr) == SQLITE_OK;
}

void UserDefault::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool UserDefault::lookup(const std::string& key, Stored& out) {
    auto it = pending_.find(key);
    if (it != pending_.end()) {
        out = it->second;
        return true;
    }
    if (!select_) return false;
    bool found = false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) == SQLITE_ROW) {
        found = true;
        if (sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
            out = static_cast<long long>(sqlite3_column_int64(select_, 0));
        } else {
            const unsigned char* text = sqlite3_column_text(select_, 0);
            out = std::string(text ? reinterpret_cast<const char*>(text) : "",
                              static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
        }
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    if (auto* i = std::get_if<long long>(&v)) return *i != 0;
    const std::string& s = std::get<std::string>(v);
    return s == "true" || std::atoll(s.c_str()) != 0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    if (auto* i = std::get_if<long long>(&v)) return static_cast<int>(*i);
    return std::atoi(std::get<std::string>(v).c_str());
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    return std::get<std::string>(v);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { pending_[key] = value ? 1LL : 0LL; }

void UserDefault::setIntegerForKey(const std::string& key, int value) { pending_[key] = static_cast<long long>(value); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    // Refused here, since the store could never hold it and every later flush would fail.
    if (value.size() + key.size() > static_cast<size_t>(kMaxValueBytes)) {
        log("store value for %s is too large (%zu bytes), not kept", key.c_str(), value.size());
        return;
    }
    pending_[key] = value;
}

bool UserDefault::flush() {
    if (pending_.empty()) return true;
    if (!db_ || !exec(db_, "BEGIN IMMEDIATE")) {
        log("the store could not start a write: %s", db_ ? sqlite3_errmsg(db_) : "not open");
        flushFailed_ = true;
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : pending_) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<long long>(&value))
            sqlite3_bind_int64(upsert_, 2, *i);
        else
            sqlite3_bind_text(upsert_, 2, std::get<std::string>(value).data(),
                              static_cast<int>(std::get<std::string>(value).size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (!ok) break;
    }
    if (ok) ok = exec(db_, "COMMIT");
    if (!ok) {
        log("the store could not be written: %s", sqlite3_errmsg(db_));
        exec(db_, "ROLLBACK");
        flushFailed_ = true;
        return false;
    }
    flushFailed_ = false;
    pending_.clear();
    recordstorage::committed();
    return true;
}

std::string UserDefault::saveProblem() const {
    if (!problem_.empty()) return problem_;
    if (flushFailed_) return "the store could not be written";
    return recordstorage::problem();
}

} // namespace eng
