// The design contents' remaining rules: the file number of every kind and design, lists rebuilt
// from the store for every kind (a missing file skips its position, a negative record ends the
// kind), every way a download can fail leaving no record behind, and the authorization header
// spent by the next download whatever becomes of it.
#include "ContentsTestSupport.h"
#include "support/LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port nobody listens on.
int closedPort() { return test_support::closedLoopbackPort(); }

class ContentsAuditTest : public contents_test::ContentsFixture {};

TEST_F(ContentsAuditTest, FileNumbersOfEveryKindAndTheCampaignDesign) {
    struct Case {
        const char* kind;
        int design;
        std::string name;
        bool writable;
    } cases[] = {
        {"card", 0, "card1.plist", false},
        {"card_back_", 2, "card_back_3.plist", false},
        {"card_back_", 3, "card_back_4.plist", true},
        {"card", 98, "card99.plist", true},  // the campaign design
        {"background", 98, "background99.plist", true},
        {"background", 2, "background3.plist", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((c.writable ? workDir : "") + c.name, contents->getSpriteFrameName(c.kind, c.design))
            << c.kind << c.design;
    }
    EXPECT_EQ(3, contents->getInternalContentsCount("card"));
    EXPECT_EQ(3, contents->getInternalContentsCount("card_back_"));
    EXPECT_EQ(0, contents->getInternalContentsCount("background"));
    EXPECT_EQ(0, contents->getInternalContentsCount("thumbnail"));
    EXPECT_TRUE(list("no such kind").empty());
}

TEST_F(ContentsAuditTest, EveryKindIsRebuiltFromItsRecordsSkippingMissingFilesUntilANegativeRecord) {
    store("background", 0, 2);  // background2.plist is missing: skipped, not the end
    store("background", 1, 5);
    put("background5.plist", "<plist/>");
    store("background", 2, 7);
    put("background7.plist", "<plist/>");
    store("background", 3, -5);  // ends the kind
    store("card", 0, 99);        // a recorded campaign card: its sheet counts like any other
    put("card99.plist", "<plist/>");
    store("card_back_", 0, 4);
    put("card4.plist", "<plist/>");  // a card front's file does not make a card back
    store("thumbnail", 0, 0);        // the thumbnail needs no file to be listed
    contents->checkFileContents();
    EXPECT_EQ((std::vector<int>{5, 7}), list("background"));
    EXPECT_EQ(std::vector<int>{99}, list("card"));
    EXPECT_TRUE(list("card_back_").empty());
    EXPECT_EQ(std::vector<int>{0}, list("thumbnail"));
    EXPECT_EQ(2, stored("background", 0));  // the store keeps the vanished design's record

    // A background downloaded later is recorded at the first free position.
    serve("/g/bg.plist" + query(), "<plist/>");
    serve("/g/bg.png", picture);
    startServer();
    EXPECT_EQ(1, sheet("background", 3, url("/g/bg")));
    EXPECT_EQ(3, stored("background", 3));
    EXPECT_EQ((std::vector<int>{5, 7, 3}), list("background"));
}

TEST_F(ContentsAuditTest, AFailedOrBrokenDownloadRecordsNothing) {
    serve("/f/sheet.plist" + query(), "<plist/>");
    serve("/f/sheet.png", "missing", 404);
    serve("/f/empty.png" + query(), "");
    serve("/f/thumb.plist" + query(), "<plist>new</plist>");
    serve("/f/thumb.png", "not a picture");
    startServer();
    put("thumbnail.plist", "<plist>old</plist>");
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    struct Case {
        const char* name;
        const char* kind;
        int fileNo;
        std::string address;
    } cases[] = {
        {"the sheet's picture is missing", "card", 4, url("/f/sheet")},
        {"an empty picture", "card_back_", 5, url("/f/empty.png")},
        {"a refused sheet", "background", 1, refused + "/g/bg"},
        {"a refused picture", "card_back_", 6, refused + "/b.png"},
        {"a broken thumbnail", "thumbnail", 0, url("/f/thumb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0, sheet(c.kind, c.fileNo, c.address));
        EXPECT_TRUE(list(c.kind).empty());
        EXPECT_EQ(-1, stored(c.kind, 0));
    }
    // The sheet on the device is not replaced by a broken one.
    EXPECT_EQ("<plist>old</plist>", files->getStringFromFile(workDir + "thumbnail.plist"));
    EXPECT_FALSE(contents->isDownloadedThumbnail());
    EXPECT_FALSE(contents->isDownloadedCard(4));

    // A picture file that failed leaves nothing in its place: not the error page, not an empty file.
    EXPECT_EQ(0, file(refused + "/top_logo.png", "top_logo.png"));
    EXPECT_FALSE(files->isFileExist(workDir + "top_logo.png"));
    EXPECT_EQ(0, file(url("/f/sheet.png"), "top_bg.png"));
    EXPECT_FALSE(files->isFileExist(workDir + "top_bg.png"));
}

TEST_F(ContentsAuditTest, TheHeaderIsSpentByTheNextDownloadEvenWhenItFailsOrIsRefused) {
    serve("/h/gone.png" + query(), "gone", 404);
    serve("/h/a.png" + query(), picture);
    startServer();
    const std::string expected = "Basic " + MyHelpers::base64Encode("cpUser:cpPass9");

    contents->setNextAuthorizationBasic("cpUser", "cpPass9");
    EXPECT_TRUE(contents->hasPendingAuthorization());
    EXPECT_EQ(0, sheet("card_back_", 5, url("/h/gone.png")));
    EXPECT_EQ(1, file(url("/h/a.png"), "a.png"));

    contents->setNextAuthorizationBasic("cpUser", "cpPass9");
    EXPECT_EQ(0, sheet("../card", 4, url("/h/a.png")));  // refused at once, header spent
    EXPECT_FALSE(contents->hasPendingAuthorization());
    EXPECT_EQ(1, file(url("/h/a.png"), "b.png"));

    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ(expected, requests[0].header("authorization"));
    EXPECT_EQ("", requests[1].header("authorization"));
    EXPECT_EQ("", requests[2].header("authorization"));
}

}  // namespace
