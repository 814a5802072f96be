// SPDX-License-Identifier: MIT
//
// Where an outbox may lie: on a local disk, in a folder of this user's own.
#include "support/OutboxTest.h"

#include <Studio/outbox/OutboxFolder.h>
#include <Studio/server/Login.h>

#include <cstdlib>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class OutboxFolders : public OutboxTest {
protected:
    ~OutboxFolders() override { ::unsetenv("TEST_NETWORK_FOLDER"); }

    static std::string reasonOf(fs::path const& folder)
    {
        Studio::OutboxFolder const found = Studio::findOutboxFolder({folder});
        EXPECT_EQ(found.path, "");
        return found.skipped.empty() ? "" : found.skipped.front().reason();
    }

    fs::path path(char const* name) const { return m_home.path() / name; }
};

TEST_F(OutboxFolders, ChosenOneComesBeforeThatForStatesAndThePrivateOneOfAll)
{
    std::string const last = "/var/tmp/editor-settings-" + std::to_string(::geteuid());
    EXPECT_EQ(Studio::outboxFolders("/chosen"), (std::vector<fs::path>{"/chosen", m_home.path() / ".local/state/editor-settings", last}));
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(Studio::outboxFolders({}), (std::vector<fs::path>{m_home.path() / ".local/state/editor-settings", last}));
    ::setenv("XDG_STATE_HOME", "/states", 1);
    EXPECT_EQ(Studio::outboxFolders({}), (std::vector<fs::path>{"/states/editor-settings", last}));
    ::setenv("XDG_STATE_HOME", "states", 1);
    EXPECT_EQ(Studio::outboxFolders({}), (std::vector<fs::path>{m_home.path() / ".local/state/editor-settings", last}));
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(Studio::outboxFolders({}), (std::vector<fs::path>{last}));
    ::setenv("HOME", m_home.path().c_str(), 1);
    ::setenv("XDG_STATE_HOME", (m_home.path() / ".local/state").c_str(), 1);
}

TEST_F(OutboxFolders, MissingOneIsMadeForThisUserAlone)
{
    Studio::OutboxFolder const found = Studio::findOutboxFolder({path("a/b"), path("c")});
    EXPECT_EQ(found.path, path("a/b"));
    EXPECT_TRUE(found.skipped.empty());
    EXPECT_EQ(mode(path("a")), 0700U);
    EXPECT_EQ(mode(path("a/b")), 0700U);
    EXPECT_FALSE(fs::exists(path("c")));
}

TEST_F(OutboxFolders, OneOnANetworkIsSkipped)
{
    fs::create_directory(path("network"));
    ::setenv("TEST_NETWORK_FOLDER", fs::canonical(path("network")).c_str(), 1);
    Studio::OutboxFolder const found = Studio::findOutboxFolder({path("network/state"), path("local")});
    EXPECT_EQ(found.path, path("local"));
    ASSERT_EQ(found.skipped.size(), 1U);
    EXPECT_EQ(found.skipped.front().code(), Code::network);
    EXPECT_EQ(std::string(found.skipped.front().what()),
              path("network/state").string() + ": cannot keep changes for the studio: it lies on no local disk, so that locks may not hold "
                                               "there; give a folder on a local disk");
    EXPECT_TRUE(fs::is_empty(path("network")));
}

TEST_F(OutboxFolders, OneOfUnknownKindIsSkipped)
{
    EXPECT_EQ(reasonOf("/proc/self/status/below"), "it lies on no local disk, so that locks may not hold there");
}

TEST_F(OutboxFolders, OneThatOthersMayChangeIsSkipped)
{
    fs::create_directory(path("open"));
    fs::permissions(path("open"), fs::perms::owner_all | fs::perms::group_write);
    EXPECT_EQ(reasonOf(path("open")), "another user may change it");
    fs::permissions(path("open"), fs::perms::all);
    EXPECT_EQ(reasonOf(path("open")), "another user may change it");
    EXPECT_EQ(reasonOf(path("open/below")), "another user may change it") << "anybody can rename it";
    fs::permissions(path("open"), fs::perms::all | fs::perms::sticky_bit);
    EXPECT_EQ(Studio::findOutboxFolder({path("open/below")}).path, path("open/below"));
}

TEST_F(OutboxFolders, OneOfAnotherUserIsSkipped)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    fs::create_directory(path("another's"));
    ASSERT_EQ(::chown(path("another's").c_str(), ordinaryUser, ordinaryUser), 0);
    EXPECT_EQ(reasonOf(path("another's")), "another user may change it");
}

TEST_F(OutboxFolders, LinksAndFilesAreSkipped)
{
    fs::create_directory(path("target"));
    fs::create_directory_symlink(path("target"), path("link"));
    fs::create_directory_symlink(path("nowhere"), path("dangling"));
    std::ofstream(path("file")) << "";
    EXPECT_EQ(reasonOf(path("link")), "it is not a folder");
    EXPECT_EQ(reasonOf(path("dangling")), "it is not a folder");
    EXPECT_EQ(reasonOf(path("file")), "it is not a folder");
    EXPECT_TRUE(fs::is_empty(path("target")));
}

TEST_F(OutboxFolders, WhereThereIsNoneEachReasonIsTold)
{
    std::ofstream(path("file")) << "";
    Studio::OutboxFolder const found = Studio::findOutboxFolder({path("file"), path("file/below")});
    EXPECT_EQ(found.path, "");
    ASSERT_EQ(found.skipped.size(), 2U);
    EXPECT_EQ(found.skipped[0].reason(), "it is not a folder");
    EXPECT_EQ(found.skipped[1].file(), path("file/below"));
}

TEST_F(OutboxFolders, FilesOfTwoServersDoNotMix)
{
    fs::path const one = Studio::outboxFile("/folder", identity);
    EXPECT_EQ(one, "/folder/studio-d3b67d68972df996.sqlite");
    EXPECT_NE(Studio::outboxFile("/folder", "host=db.example\nport=5433\ndbname=studio\nuser=alice\n"), one);
}

// --- Server and user, which a file belongs to ---

class Identity : public OutboxTest {
protected:
    Identity() { forget(); }
    ~Identity() override { forget(); }

private:
    static void forget()
    {
        for (char const* const variable : {"PGHOST", "PGHOSTADDR", "PGPORT", "PGDATABASE", "PGUSER", "PGSERVICE", "PGSERVICEFILE"})
            ::unsetenv(variable);
    }
};

TEST_F(Identity, IsTheSameHoweverTheConnectionIsWritten)
{
    std::string const expected = "host=db.example\nhostaddr=\nport=5433\ndbname=studio\nuser=alice\n";
    EXPECT_EQ(Studio::identityOf("host=db.example port=5433 dbname=studio user=alice password=secret sslmode=disable"), expected);
    EXPECT_EQ(Studio::identityOf("postgresql://alice:secret@db.example:5433/studio"), expected);
    ::setenv("PGHOST", "db.example", 1);
    ::setenv("PGPORT", "5433", 1);
    ::setenv("PGDATABASE", "studio", 1);
    EXPECT_EQ(Studio::identityOf("user=alice"), expected);
    ::setenv("PGHOST", "other.example", 1);
    EXPECT_NE(Studio::identityOf("user=alice"), expected);
}

TEST_F(Identity, ComesFromTheServiceToo)
{
    ::setenv("PGSERVICEFILE", m_home.write("services", "[studio]\nhost=db.example\nport=5433\ndbname=studio\n").c_str(), 1);
    std::string const expected = "host=db.example\nhostaddr=\nport=5433\ndbname=studio\nuser=alice\n";
    EXPECT_EQ(Studio::identityOf("service=studio user=alice"), expected);
    ::setenv("PGSERVICE", "studio", 1);
    EXPECT_EQ(Studio::identityOf("user=alice"), expected);
}

TEST_F(Identity, IsUnknownWhereTheConnectionCannotBeRead) { EXPECT_EQ(Studio::identityOf("host='db"), ""); }

} // namespace
