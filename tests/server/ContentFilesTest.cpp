// The static content files (designs and campaign pages) served from the contents folder: what is
// served with which type, what is not found, and request paths that try to leave the folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <httplib.h>

#include "ServerHarness.h"

namespace vptest {
namespace {

namespace fs = std::filesystem;

const std::string kSecret = "outside-the-contents-folder";

// A work folder holding contents/ (the served folder) and, beside it, a file that must never be
// reached through the server.
class ContentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp ? tmp : "/tmp") + "/vp-contents-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
        root_ = work_ / "contents";
        write(work_ / "secret.png", kSecret);
        write(root_ / "secret.png", kSecret);  // top level: only design/ and campaign/ are served
        write(root_ / "design/large/card_03.png", std::string("\x89PNG\r\n\x1a\n\0\x01", 10));
        write(root_ / "design/large/card_03.plist", "<plist version=\"1.0\"><dict/></plist>");
        write(root_ / "design/notes.txt", "not a design");
        write(root_ / "design/.hidden.png", kSecret);
        write(root_ / "campaign/html_en/index_android.html", "<html><body>sale</body></html>");
        write(root_ / "campaign/keys.json", "{\"k\":1}");
        fs::create_directories(root_ / "design/folder.png");
        fs::create_symlink("../../secret.png", root_ / "design/out.png");
        fs::create_symlink("large/card_03.plist", root_ / "design/alias.plist");
        fs::create_symlink(work_, root_ / "design/up");
        ASSERT_EQ(::mkfifo((root_ / "design/pipe.png").c_str(), 0600), 0);

        db_ = std::make_unique<TestDatabase>("sqlite");
        ASSERT_TRUE(db_->available()) << db_->skipReason();
        vpserver::Settings settings = ServerHarness::testSettings();
        settings.contents = root_.string();
        server_ = std::make_unique<ServerHarness>(db_->connection(), settings);
        ASSERT_TRUE(server_->started());
    }
    void TearDown() override {
        server_.reset();
        db_.reset();
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }

    static void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The request line exactly as written, so that no client tidies the path first.
    Answer getRaw(const std::string& target) const {
        return server_->exchangeRaw("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    }

    fs::path work_, root_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ServerHarness> server_;
};

TEST_F(ContentFilesTest, ServesPlainFilesWithTheirType) {
    struct Case {
        const char* path;
        const char* file;
        const char* type;
    };
    const Case cases[] = {
        {"/design/large/card_03.png", "design/large/card_03.png", "image/png"},
        {"/design/large/card_03.plist", "design/large/card_03.plist", "application/xml"},
        {"/design/alias.plist", "design/large/card_03.plist", "application/xml"},  // a link inside
        {"/campaign/html_en/index_android.html", "campaign/html_en/index_android.html", "text/html; charset=utf-8"},
        {"/campaign/keys.json", "campaign/keys.json", "application/json"},
    };
    httplib::Client client("127.0.0.1", server_->port());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string expected = read(root_ / c.file);
        auto res = client.Get((std::string(c.path) + "?dummy=1767173207").c_str());  // the game's cache buster
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, expected);
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type);

        auto head = client.Head(c.path);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, 200);
        EXPECT_TRUE(head->body.empty());
        EXPECT_EQ(head->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(expected.size()));
    }
}

TEST_F(ContentFilesTest, WhatIsNoPlainServedFileIsNotFound) {
    const char* paths[] = {
        "/design/large/card_04.png",  // missing
        "/design/notes.txt",          // a type the game never asks for
        "/design/folder.png",         // a directory
        "/design/pipe.png",           // not a plain file
        "/design/.hidden.png",        // hidden names
        "/design/",                   // the folder itself
        "/campaign/html_en/",
        "/secret.png",  // beside the served folders
        "/design",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        Answer a = getRaw(path);
        EXPECT_EQ(a.status, 404);
        EXPECT_EQ(a.ret(), 40);  // the same JSON shape as every other unknown path
    }
    // The game's downloader posts an empty form: answered like a GET, refusals included.
    Answer posted = server_->postRaw("/design/large/card_03.plist", "");
    EXPECT_EQ(posted.status, 200);
    EXPECT_EQ(posted.body, read(root_ / "design/large/card_03.plist"));
    EXPECT_EQ(server_->postRaw("/design/notes.txt", "").status, 404);
    EXPECT_EQ(server_
                  ->exchangeRaw("POST /design/%2e%2e/secret.png HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n"
                                "Connection: close\r\n\r\n")
                  .status,
              404);
}

TEST_F(ContentFilesTest, HostilePathsNeverLeaveTheFolder) {
    const char* targets[] = {
        "/design/../secret.png",
        "/design/%2e%2e/secret.png",
        "/design/%2E%2E%2Fsecret.png",
        "/design/..%2f..%2fsecret.png",
        "/design/large/../../secret.png",
        "/design/large/%2e%2e/card_03.png",  // even when it would land inside
        "/design/./large/card_03.png",
        "/design//large/card_03.png",
        "/design/%2fetc%2fpasswd",
        "/design/..\\secret.png",
        "/design/%5c..%5csecret.png",
        "/design/out.png",        // a link that points out of the folder
        "/design/up/secret.png",  // a linked directory outside
        "/design/up/contents/design/large/card_03.png",
        "/design/card_03.png%00.png",
        "/campaign/%00",
        "//secret.png",
    };
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        Answer a = getRaw(target);
        EXPECT_NE(a.status, 0) << "no answer";
        EXPECT_NE(a.status, 200);
        EXPECT_EQ(a.body.find(kSecret), std::string::npos);
    }
}

TEST(ContentFilesSetup, FolderComesFromTheFileTheEnvironmentOrTheFlag) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string config =
        std::string(tmp ? tmp : "/tmp") + "/vp-contents-settings-" + std::to_string(getpid()) + ".json";
    std::ofstream(config) << R"({"appli_id": "1", "access_key": "k", "ranking_access_key": "r", "contents": "baked"})";
    auto parse = [](std::vector<const char*> args, const std::map<std::string, std::string>& env) {
        args.insert(args.begin(), "vp-server");
        return vpserver::parseCommandLine(static_cast<int>(args.size()), args.data(), env);
    };
    auto fromFile = parse({"--config", config.c_str()}, {});
    ASSERT_TRUE(fromFile);
    // Relative to the settings file's folder, like the other paths in it.
    EXPECT_EQ(fromFile->settings.contents, fs::path(config).parent_path().string() + "/baked");
    auto fromEnv = parse({"--config", config.c_str()}, {{"VP_SERVER_CONTENTS", "/srv/vp/contents"}});
    ASSERT_TRUE(fromEnv);
    EXPECT_EQ(fromEnv->settings.contents, "/srv/vp/contents");
    auto fromFlag = parse({"--contents", "here"}, {{"VP_SERVER_CONTENTS", "/srv/vp/contents"}});
    ASSERT_TRUE(fromFlag);
    EXPECT_EQ(fromFlag->settings.contents, "here");
    EXPECT_EQ(parse({}, {})->settings.contents, "");
    std::remove(config.c_str());
}

TEST(ContentFilesSetup, NoFolderOrAnUnusableOneServesNothing) {
    TestDatabase db("sqlite");
    ASSERT_TRUE(db.available()) << db.skipReason();
    for (const std::string& folder : {std::string(), std::string("/nonexistent/vp-contents")}) {
        SCOPED_TRACE(folder);
        vpserver::Settings settings = ServerHarness::testSettings();
        settings.contents = folder;
        ServerHarness server(db.connection(), settings);
        ASSERT_TRUE(server.started());
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Get("/design/hostname.json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404);
        // The game's routes are unaffected.
        EXPECT_EQ(server.post(Path::kAppParams, Requests::appParams("")).ret(), 0);
    }
}

}  // namespace
}  // namespace vptest
