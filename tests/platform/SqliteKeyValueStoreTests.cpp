/*
 * Exercises the SQLite-backed key-value store through real files: what survives closing, killing
 * and reopening, how malformed rows read, which files are refused, and when writes made elsewhere
 * become visible. GoogleTest builds a new fixture for each test, and its open() can be called
 * repeatedly on the one database path, so a test can close and reopen the store or hold several at
 * once. Raw SQL through a separate connection plays the other program, planting rows the store
 * would not write itself. The check interval passed to open() decides whether a store notices such
 * changes during a test: zero looks at the file on reads, an hour in effect does not.
 */
#include "platform/Permissions.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TemporaryFolder.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;
using qb::SqliteKeyValueStore;

namespace {

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    // Records a failed opening as a test failure together with the store's own error text, yet
    // still returns the null pointer. Tests that expect a refusal therefore call
    // SqliteKeyValueStore::open directly.
    std::unique_ptr<SqliteKeyValueStore>
    open(std::chrono::milliseconds interval = SqliteKeyValueStore::defaultOutsideCheckInterval) {
        auto opened = SqliteKeyValueStore::open(file(), interval);
        EXPECT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.error.empty());
        return std::move(opened.store);
    }
    std::filesystem::path file() const { return m_folder.path() / "defaults.sqlite3"; }

    // Runs SQL on the file through a connection of its own, as another program would.
    void rawSql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        // SQLite allocates the message, so it is copied before sqlite3_free releases it. On
        // success the pointer stays null, which the copy has to allow for and sqlite3_free
        // accepts.
        std::string error = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        // Checked only after the connection is closed, so failing SQL does not leave it open. A
        // fatal assertion returns from this helper alone; the calling test carries on.
        ASSERT_EQ(result, SQLITE_OK) << error;
    }
    std::string rawPragma(const std::string& name) {
        sqlite3* db = nullptr;
        sqlite3_open(file().c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, ("PRAGMA " + name).c_str(), -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The statement goes before the connection, because sqlite3_close refuses to close while
        // one is unfinalized. The column text also dies here, which is why it was copied into the
        // result first.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return result;
    }

private:
    // Destroyed with the fixture, after the test body's local stores have closed their files.
    qb::TemporaryFolder m_folder;
};

} // namespace

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveClosingAndReopeningInWriteAheadLogMode) {
    {
        // The inner scope closes this store, so the reads further down come from what reached the
        // file and not from this object's memory.
        auto store = open();
        store->setBool("b", true);
        store->setInt("i", -42);
        store->setText("t", "žluť");
        store->setTextList("l", {"x", "", "y"});
        store->setData("d", {1, 2, 3});
        store->setText("removed", "soon");
        store->remove("removed");
    }
    auto store = open();
    EXPECT_EQ(store->boolValue("b"), true);
    EXPECT_EQ(store->intValue("i"), -42);
    EXPECT_EQ(store->textValue("t"), "žluť");
    EXPECT_EQ(store->textListValue("l"), (std::vector<std::string>{"x", "", "y"}));
    EXPECT_EQ(store->dataValue("d"), (qb::Bytes{1, 2, 3}));
    EXPECT_FALSE(store->has("removed"));
    // Write-ahead logging is recorded in the database file itself, so an unrelated connection
    // reports it too.
    EXPECT_EQ(rawPragma("journal_mode"), "wal");
}

TEST_F(SqliteKeyValueStoreTest, SeveralValuesAreSavedTogetherOrNotAtAll) {
    {
        auto store = open();
        store->setText("kept", "before");
        // Another program refuses one key: a write of it fails inside the transaction.
        rawSql("CREATE TRIGGER refuse BEFORE INSERT ON defaults WHEN NEW.key = x'626164' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        // Both revisions are taken before the refused group. They must be unchanged after it and
        // must differ after the accepted one, so a reader caching against them is not disturbed by
        // a write that was rolled back.
        const std::uint64_t start = store->revision();
        const std::uint64_t startUnder = store->revisionUnder("school");
        // The refused key sits between two good ones. Whether the group is written from the front
        // or the back, one good value has gone in before the failure, and only a rollback of the
        // whole transaction can undo it.
        EXPECT_FALSE(store->setValues({{"school_type", std::string("custom")},
                                       {"bad", std::string("x")},
                                       {"kept", std::string("after")}}));
        EXPECT_FALSE(store->has("school_type"));
        EXPECT_EQ(store->textValue("kept"), "before");
        EXPECT_EQ(store->revision(), start);
        EXPECT_EQ(store->revisionUnder("school"), startUnder);

        EXPECT_TRUE(store->setValues({{"school_type", std::string("custom")},
                                      {"school_subjects", std::vector<std::string>{"cz", "wifi"}},
                                      {"kept", std::string("after")}}));
        EXPECT_NE(store->revision(), start);
        EXPECT_NE(store->revisionUnder("school"), startUnder);
        EXPECT_EQ(store->textValue("school_type"), "custom");
        // An empty group has nothing to fail and counts as saved.
        EXPECT_TRUE(store->setValues({}));
    }
    auto store = open();
    EXPECT_EQ(store->textValue("school_type"), "custom");
    EXPECT_EQ(store->textListValue("school_subjects"), (std::vector<std::string>{"cz", "wifi"}));
    EXPECT_EQ(store->textValue("kept"), "after");
    EXPECT_FALSE(store->has("bad"));
}

TEST_F(SqliteKeyValueStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child opens its own store, since an SQLite connection must not be carried across a
        // fork.
        auto opened = SqliteKeyValueStore::open(file());
        bool stored = opened.store && opened.store->setText("last words", "kept") &&
                      opened.store->setInt("count", 3);
        // Leaves without running the exit handlers inherited from the test process. Exiting
        // normally makes the parent's WIFSIGNALED check fail, so a write that did not succeed is
        // not mistaken for the intended kill.
        if (!stored)
            _exit(1);
        // SIGKILL cannot be caught, so no destructor closes the store and the values must already
        // be in the files.
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // This opening has to recover whatever the killed process left in the log.
    auto store = open();
    EXPECT_EQ(store->textValue("last words"), "kept");
    EXPECT_EQ(store->intValue("count"), 3);
}

TEST_F(SqliteKeyValueStoreTest, GarbageRowsReadAsAbsentAndLeaveTheOthersAlone) {
    // The temporary store creates the table and is closed at the end of this statement, before the
    // raw inserts run.
    open()->setText("good", "fine");
    // The columns are key, kind and value. The rows break the pairing in different ways: a flag of
    // 7, an integer kind holding 1.5 or the text '5', a null text, a kind of 99, a kind that is
    // itself text. The last row is sound except that its key is text instead of a blob, and it
    // must still be found.
    rawSql("INSERT INTO defaults VALUES (CAST('bool seven' AS BLOB), 1, 7);"
           "INSERT INTO defaults VALUES (CAST('int real' AS BLOB), 2, 1.5);"
           "INSERT INTO defaults VALUES (CAST('int text' AS BLOB), 2, '5');"
           "INSERT INTO defaults VALUES (CAST('text null' AS BLOB), 3, NULL);"
           "INSERT INTO defaults VALUES (CAST('list cut' AS BLOB), 4, X'05000000616263');"
           "INSERT INTO defaults VALUES (CAST('data int' AS BLOB), 5, 3);"
           "INSERT INTO defaults VALUES (CAST('unknown kind' AS BLOB), 99, 1);"
           "INSERT INTO defaults VALUES (CAST('kind text' AS BLOB), 'bool', 1);"
           "INSERT INTO defaults VALUES ('text key typed by hand', 3, 'typed');");
    auto store = open();
    for (const char* key : {"bool seven", "int real", "int text", "text null", "list cut",
                            "data int", "unknown kind", "kind text"}) {
        // Presence and readability are separate: has() reports the row, while value() gives
        // nothing because the content does not fit its kind.
        EXPECT_TRUE(store->has(key)) << key;
        EXPECT_EQ(store->value(key), std::nullopt) << key;
    }
    EXPECT_FALSE(store->getBool("bool seven"));
    // The get methods fall back to the default for a malformed row just as for a missing one, so 9
    // comes back and not a rounded 1 or 2.
    EXPECT_EQ(store->getInt("int real", 9), 9);
    EXPECT_EQ(store->getTextList("list cut"), std::vector<std::string>{});
    EXPECT_EQ(store->getText("good"), "fine");
    EXPECT_EQ(store->getText("text key typed by hand"), "typed");

    // A garbage value can be overwritten like any other.
    EXPECT_TRUE(store->setBool("bool seven", true));
    // A second store reads the file anew, which shows that the bad row itself was replaced and not
    // just the first store's copy in memory.
    EXPECT_TRUE(open()->getBool("bool seven"));
}

TEST_F(SqliteKeyValueStoreTest, FlagsReadTogetherTreatGarbageAndOutsideWritesAsSingleReadsDo) {
    open()->setBool("saved before", true);
    rawSql("INSERT INTO defaults VALUES (CAST('bool seven' AS BLOB), 1, 7);"
           "INSERT INTO defaults VALUES (CAST('bool text' AS BLOB), 1, 'yes');"
           "INSERT INTO defaults VALUES (CAST('unknown kind' AS BLOB), 99, 1);"
           "INSERT INTO defaults VALUES (CAST('bool false' AS BLOB), 1, 0);");
    // With no interval the store looks at the file on its next read, so the row inserted after
    // opening is already due when the flags are read.
    auto store = open(std::chrono::milliseconds(0));
    store->setBool("this session", true);
    rawSql("INSERT OR REPLACE INTO defaults VALUES (CAST('from outside' AS BLOB), 1, 1);");

    const std::vector<std::string_view> keys = {"saved before", "bool seven", "bool text",
                                                "unknown kind", "bool false", "this session",
                                                "from outside", "never saved"};
    // Matches the keys by position. An empty entry means no usable flag, whether the row is
    // malformed or absent, and is distinct from a flag saved as false.
    const std::vector<std::optional<bool>> expected = {true, {}, {}, {}, false, true, true, {}};
    const std::vector<std::optional<bool>> flags = store->boolValues(keys);
    EXPECT_EQ(flags, expected);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(flags[i], store->boolValue(keys[i])) << keys[i];
}

TEST_F(SqliteKeyValueStoreTest, AnythingUnderAPrefixIsSeenAsHasSeesAKey) {
    auto store = open(std::chrono::milliseconds(0));
    // The steps run in order on one store, each starting from what the earlier ones left, so
    // reordering them changes the expected answers.
    struct Step {
        const char* name;
        std::function<void()> write;
        bool underDone;
    };
    const std::vector<Step> steps = {
        {"nothing saved", [] {}, false},
        {"keys that only begin alike",
         [&] {
             store->setBool("done", true);
             store->setBool("donex.1", true);
         },
         false},
        {"a flag saved false", [&] { store->setBool("done.a", false); }, true},
        {"removed again", [&] { store->remove("done.a"); }, false},
        {"garbage from outside",
         [&] { rawSql("INSERT INTO defaults VALUES (CAST('done.b' AS BLOB), 99, 1);"); }, true},
    };
    for (const Step& step : steps) {
        step.write();
        EXPECT_EQ(store->hasAnyUnder("done."), step.underDone) << step.name;
    }
    EXPECT_TRUE(store->hasAnyUnder("")) << "every key starts with nothing";
}

TEST_F(SqliteKeyValueStoreTest, TheDatabaseAndItsSideFilesAreTheOwnersAlone) {
    // A folder every local user may enter, and a umask that leaves new files readable to all.
    ASSERT_EQ(::chmod(file().parent_path().c_str(), 0755), 0);
    // With this mask a file created with SQLite's default mode would be 0644, so finding 0600
    // shows that the store restricts it. The mask belongs to the whole process and is put back at
    // the end.
    mode_t const savedMask = ::umask(022);
    {
        auto store = open();
        ASSERT_TRUE(store->setValue("streak", std::int64_t{3}));
        // Checked while the store is open, because SQLite removes the log and shared-memory files
        // when the last connection closes cleanly.
        for (const char* name :
             {"defaults.sqlite3", "defaults.sqlite3-wal", "defaults.sqlite3-shm"})
            EXPECT_EQ(qb::permissionsOf(file().parent_path() / name), 0600u) << name;
    }
    // Files an older build made readable are tightened at the next start.
    for (const char* name : {"defaults.sqlite3", "defaults.sqlite3-wal", "defaults.sqlite3-shm"})
        ::chmod((file().parent_path() / name).c_str(), 0644);
    {
        auto store = open();
        EXPECT_EQ(store->value("streak"), qb::StoredValue{std::int64_t{3}});
        for (const char* name :
             {"defaults.sqlite3", "defaults.sqlite3-wal", "defaults.sqlite3-shm"})
            EXPECT_EQ(qb::permissionsOf(file().parent_path() / name), 0600u) << name;
    }
    ::umask(savedMask);
}

TEST_F(SqliteKeyValueStoreTest, OpeningSomethingThatIsNotADatabaseFailsWithAReason) {
    {
        // The scope closes the stream, so the bytes are on file before SQLite looks for its header
        // there.
        std::ofstream garbage(file());
        garbage << std::string(8192, 'x');
    }
    auto opened = SqliteKeyValueStore::open(file());
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find("defaults.sqlite3"), std::string::npos) << opened.error;

    // SQLite creates a missing file but not a missing folder, so this opening fails before any
    // content is read.
    auto missingFolder = SqliteKeyValueStore::open(file().parent_path() / "no" / "such.sqlite3");
    EXPECT_EQ(missingFolder.store, nullptr);
    EXPECT_FALSE(missingFolder.error.empty());
}

// SQLite falls back to a read-only connection when a file may not be written, so opening alone can
// seem to succeed. The store has to turn that into an error that names the file.
TEST_F(SqliteKeyValueStoreTest, AFileThatCannotBeWrittenIsRefusedAtOpening) {
    open()->setText("kept", "before");
    ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
    // Root writes any file, so the opening runs as an ordinary user who owns the folder.
    constexpr uid_t user = 65534;
    bool const root = ::geteuid() == 0;
    if (root) {
        // The user gets the folder as well, leaving the file's own mode as the reason for the
        // refusal and not a folder in which no side files can be created.
        ASSERT_EQ(::chown(file().parent_path().c_str(), user, user), 0);
        ASSERT_EQ(::chown(file().c_str(), user, user), 0);
    }
    // A failed expectation in a forked child would not reach the parent's results, so the child
    // sends its outcome back as text and the parent judges it.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group is changed first, because once the user is no longer root the process may not
        // change it. Setting the real, effective and saved ids together leaves no way back to
        // root.
        if (root && (::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0))
            _exit(2);
        auto opened = SqliteKeyValueStore::open(file());
        std::string const report = opened.store ? std::string("opened") : opened.error;
        bool const written = ::write(pipeFds[1], report.data(), report.size()) ==
                             static_cast<ssize_t>(report.size());
        // Exit code 0 means only that the report was sent whole; 2 stands for a failed change of
        // user and 3 for a short write. Whether the store opened is told by the text alone.
        _exit(written ? 0 : 3);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[256];
    ssize_t n;
    // Reading ends when no write end remains open, so the parent had to close its own first.
    // Draining the pipe before waitpid also keeps a child with a long report from blocking on a
    // full pipe.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(report, "opened");
    EXPECT_NE(report.find("defaults.sqlite3"), std::string::npos) << report;
}

TEST_F(SqliteKeyValueStoreTest, WritesOfAnotherConnectionAreSeenOnceTheCheckIsDue) {
    auto first = open(std::chrono::milliseconds(0));
    auto second = open(std::chrono::milliseconds(0));
    first->setText("shared", "one");
    EXPECT_EQ(second->getText("shared"), "one");
    second->setText("shared", "two");
    second->setBool("other", true);
    EXPECT_EQ(first->getText("shared"), "two");
    EXPECT_TRUE(first->getBool("other"));
    rawSql("DELETE FROM defaults WHERE key = CAST('other' AS BLOB)");
    EXPECT_FALSE(first->has("other"));

    // With a long interval the mirror is read without looking at the file.
    auto lazy = open(std::chrono::hours(1));
    first->setText("shared", "three");
    // The lazy store loaded "two" when it opened, and its hour has not passed, so "three" is in
    // the file but not yet in its answer.
    EXPECT_EQ(lazy->getText("shared"), "two");
}

TEST_F(SqliteKeyValueStoreTest, WritesOfAnotherConnectionMoveTheRevisionOnceTheCheckIsDue) {
    auto watching = open(std::chrono::milliseconds(0));
    auto lazy = open(std::chrono::hours(1));
    auto other = open(std::chrono::milliseconds(0));
    const std::uint64_t watched = watching->revision();
    const std::uint64_t notLooking = lazy->revision();

    other->setBool("done.net.1", true);
    // Asking for the revision looks at the file as a read would, so a value kept against it
    // is dropped before a read could show the new flag.
    EXPECT_NE(watching->revision(), watched);
    EXPECT_TRUE(watching->getBool("done.net.1"));
    // Taken again after the first change was seen, so the next comparison can be moved only by the
    // raw deletion.
    const std::uint64_t caughtUp = watching->revision();
    rawSql("DELETE FROM defaults WHERE key = CAST('done.net.1' AS BLOB)");
    EXPECT_NE(watching->revision(), caughtUp);
    EXPECT_FALSE(watching->has("done.net.1"));

    // A store that does not look yet keeps its revision and its values together.
    EXPECT_EQ(lazy->revision(), notLooking);
    // The old revision goes with the old values: had either moved without the other, something
    // cached against the revision would disagree with a read.
    EXPECT_FALSE(lazy->getBool("done.net.1"));
}

TEST_F(SqliteKeyValueStoreTest, ARevisionUnderAPrefixMovesWithItsKeysAloneAndWithOutsideWrites) {
    auto store = open(std::chrono::milliseconds(0));
    auto other = open(std::chrono::milliseconds(0));
    store->setBool("done.net.1", true);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool moves;
    };
    // Writing an equal value still moves the revision, since it counts writes and not differences.
    // The prefix includes its point, so the key "done" lies outside it.
    const std::vector<Step> steps = {
        {"a flag under the prefix", [&] { store->setBool("done.net.2", true); }, true},
        {"the same flag again", [&] { store->setBool("done.net.2", true); }, true},
        {"a removal under the prefix", [&] { store->remove("done.net.1"); }, true},
        {"a setting", [&] { store->setText("mode", "dark"); }, false},
        {"a key that starts alike without the point", [&] { store->setBool("done", true); }, false},
        {"a removal of another key", [&] { store->remove("mode"); }, false},
        {"a read", [&] { (void)store->getBool("done.net.2"); }, false},
        // Another connection's write may be anything: every prefix moves once it is seen.
        {"another connection's setting", [&] { other->setText("lang", "en"); }, true},
    };
    for (const Step& step : steps) {
        // Taken anew for each step, so a step is judged by its own effect. Comparing the
        // inequality with the expected flag catches a revision that moves needlessly as well as
        // one that stays put.
        const std::uint64_t before = store->revisionUnder("done.");
        step.act();
        EXPECT_EQ(store->revisionUnder("done.") != before, step.moves) << step.name;
    }
    // The whole store's revision moves with every write, as before.
    const std::uint64_t whole = store->revision();
    store->setText("mode", "light");
    EXPECT_NE(store->revision(), whole);
}

TEST_F(SqliteKeyValueStoreTest, ManyThreadsWriteAndReadWithoutLosingAWrite) {
    auto store = open();
    constexpr int threads = 8;
    constexpr int writes = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < writes; ++i) {
                // Keys such as "t3.17" belong to one thread, so a missing or wrong value means a
                // lost write. The "shared" key is the one the threads compete for.
                auto key = "t" + std::to_string(t) + "." + std::to_string(i);
                store->setInt(key, i);
                store->setInt("shared", t);
                // Each thread's own write is visible to its next read at once.
                EXPECT_EQ(store->intValue(key), i);
                (void)store->has("shared");
            }
        });
    }
    // Joined before the file is read again, so the writes are finished; destroying a thread that
    // is still joinable would also end the process.
    for (auto& worker : workers)
        worker.join();
    auto reopened = open();
    // A sample of the 1600 keys: i takes 0, 37, 74, 111, 148 and 185, which makes 48 reads over
    // the 8 threads.
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < writes; i += 37)
            EXPECT_EQ(reopened->intValue("t" + std::to_string(t) + "." + std::to_string(i)), i);
    // Which thread wrote last is not fixed, so any number from 0 to 7 is right; the default of -1
    // lies outside that range and exposes a missing value.
    auto shared = reopened->getInt("shared", -1);
    EXPECT_TRUE(shared >= 0 && shared < threads) << shared;
}
