// SPDX-License-Identifier: MIT
//
// The verb for the administrator of a studio's settings, against a real server.
#include "support/StudioTool.h"

class StudioVerb : public StudioTool {
protected:
    std::string schemas() const { return m_server->ask("SELECT count(*) FROM pg_namespace WHERE nspname = 'settings'", "studio"); }
};

constexpr char const* roles =
    " schema 2 and the roles settings_user, settings_admin, settings_watch and settings_owner where they were missing\n";

TEST_F(StudioVerb, DryRunTellsWhatMigrateThenDoes)
{
    EXPECT_EQ(told(said({"studio", "migrate", "--dry-run", connection()}), "there is"),
              std::string("there is no schema; would make") + roles);
    EXPECT_EQ(schemas(), "0");
    EXPECT_EQ(told(said({"studio", "migrate", connection()}), "made"), std::string("made") + roles);
    EXPECT_EQ(schemas(), "1");
    EXPECT_EQ(told(said({"studio", "migrate", "--dry-run", connection()}), "schema"), "schema 2 is up to date\n");
    EXPECT_EQ(told(said({"studio", "migrate", connection()}), "schema"), "schema 2 is up to date\n");
}

TEST_F(StudioVerb, ServerIsNamedByWordsProductOrService)
{
    std::string const text = connection();
    EXPECT_EQ(tool({"studio", "migrate", "--dry-run", text.substr(0, text.find(' ')), text.substr(text.find(' ') + 1)}).status, 0)
        << "pairs may stand apart";
    EXPECT_EQ(tool({"studio", "migrate", "--dry-run", "--product", product(connection())}).status, 0);
    std::string services = "[studio]\n" + text + '\n';
    for (char& character : services)
        character = character == ' ' ? '\n' : character;
    std::string const file = m_home.write("services", services).string();
    EXPECT_EQ(tool({"studio", "migrate", "--dry-run"}, {{"PGSERVICE", "studio"}, {"PGSERVICEFILE", file}}).status, 0);
    EXPECT_EQ(refused({"studio", "migrate"}),
              "editor-settings: no server is named; give a connection such as 'host=db.example dbname=studio', name one in the product "
              "file as \"studio\", or set PGSERVICE\n");
}

TEST_F(StudioVerb, WhatIsInTheWayIsToldWithItsRemedy)
{
    m_server->ask("CREATE ROLE stranger LOGIN; CREATE ROLE settings_watch LOGIN");
    std::vector<std::string> const reasons = lines(refused({"studio", "migrate", connection("stranger")}));
    ASSERT_EQ(reasons.size(), 5u);
    EXPECT_EQ(told(reasons[0], "the database"), "the database 'studio' belongs to another role; migrate as its owner or as a superuser");
    EXPECT_EQ(told(reasons[1], "there is"),
              "there is no role 'settings_admin', and this login may make none; migrate as a role with CREATEROLE, or have it made");
    EXPECT_EQ(told(reasons[4], "the role"),
              "the role 'settings_watch' can log in or has powers of its own; rename it, or alter it to NOLOGIN NOSUPERUSER NOBYPASSRLS "
              "NOCREATEROLE");
    EXPECT_EQ(schemas(), "0");
}

TEST_F(StudioVerb, SchemaThatIsNotItsOwnIsLeftAlone)
{
    m_server->ask("CREATE SCHEMA settings", "studio");
    EXPECT_EQ(told(refused({"studio", "migrate", connection()}), "its schema"),
              "its schema 'settings' was made by something else; rename it, or give the settings a database of their own\n");
    m_server->ask("DROP SCHEMA settings", "studio");
    said({"studio", "migrate", connection()});
    m_server->ask("INSERT INTO settings.schema_version (version, objects) VALUES (9, 1)", "studio");
    EXPECT_EQ(told(refused({"studio", "migrate", connection()}), "it has"),
              "it has schema 9, and this program knows 2; update the program\n");
    m_server->ask("DELETE FROM settings.schema_version", "studio");
    EXPECT_EQ(told(refused({"studio", "migrate", connection()}), "its schema"),
              "its schema 'settings' is incomplete, or was changed by hand; restore a backup of the database; if nothing "
              "is stored yet, DROP SCHEMA settings CASCADE and migrate again\n");
}

// The program loads what talks to a server from beside itself, when it is needed.
TEST_F(Tool, StudioVerbOfAProgramAloneSaysWhatIsMissing)
{
    std::filesystem::create_directory(m_home.path() / "bin");
    std::filesystem::copy_file(TOOL, m_home.path() / "bin/alone");
    Ended const ended = run({inHome("bin/alone"), "studio", "migrate", "host=/nowhere"});
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err.rfind("editor-settings: cannot load what talks to the server: ", 0), 0u) << ended.err;
    EXPECT_NE(ended.err.find("; install editor-settings with its libraries, or build it where libpq-dev is installed\n"), std::string::npos)
        << ended.err;
    EXPECT_EQ(run({inHome("bin/alone"), "studio", "migrate", "--help"}).status, 0);
}

TEST_F(StudioVerb, NoPasswordIsShown)
{
    std::vector<std::vector<std::string>> const calls = {{"host=/nowhere password=hunter2"},
                                                         {"host=/nowhere", "password=hunter2"},
                                                         {"password=hunter2 nonsense"},
                                                         {"postgresql://alice:hunter2@127.0.0.1:1/x"},
                                                         {"postgresql://alice:hunter2@[/"},
                                                         {"--product", product("password=hunter2")},
                                                         {connection() + " password=hunter2 dbname=missing"}};
    for (std::vector<std::string> call : calls) {
        call.insert(call.begin(), {"studio", "migrate"});
        std::string const error = refused(call);
        EXPECT_NE(error, "");
        EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    }
}
