// The design contents against a loopback contents server: the lists rebuilt from the store and
// the writable folder, what each download records, the URLs it asks for, the one-shot
// authorization header, the thumbnail renaming and the refusal of names that would leave the
// download folder. Answers travel the real path (network thread -> scheduler -> frame).
#include "ContentsTestSupport.h"

namespace {

// Checks how design files are named, how the list of each kind is rebuilt, and how downloads
// change lists, records and files. The rebuild tests first lay out store records and files, then
// call checkFileContents and query the resulting lists. The download tests register their answers
// before startServer, run a download, and compare its result with the saved files, the records and
// the requests that arrived. Lists and records are checked separately because they can differ: a
// record whose file is missing stays stored but is not listed.
class ContentsManagerTest : public contents_test::ContentsFixture {};

TEST_F(ContentsManagerTest, FileNamesOfBuiltInAndDownloadedDesigns) {
    // Design indexes start at 0 and file numbers at 1, so index 2 is card3, the last built-in
    // card. Index 3 is the first to resolve into the writable folder, while backgrounds do so from
    // index 0.
    EXPECT_EQ("card3.plist", contents->getSpriteFrameName(ContentsManager::CARD_KEY, 2));
    EXPECT_EQ(workDir + "card4.plist", contents->getSpriteFrameName(ContentsManager::CARD_KEY, 3));
    EXPECT_EQ(workDir + "background1.plist", contents->getSpriteFrameName(ContentsManager::BACKGROUND_KEY, 0));
}

TEST_F(ContentsManagerTest, ListsComeFromDenseRecordsWhoseFilesExist) {
    // Position 1 stays empty, so reading stops there and card 6 is not listed even though its file
    // exists.
    store("card", 0, 4);
    store("card", 2, 6);  // after a gap: never read
    put("card4.plist");
    put("card6.plist");
    // A missing file only skips its position, unlike an empty one: 5 is dropped, 6 is still read
    // from position 1, and the repeat at position 2 adds nothing.
    store("card_back_", 0, 5);  // its picture has vanished
    store("card_back_", 1, 6);
    store("card_back_", 2, 6);  // a duplicate record
    put("card_back_6.png");
    store("thumbnail", 0, 0);
    contents->checkFileContents();
    EXPECT_EQ(std::vector<int>{4}, list("card"));
    EXPECT_EQ(std::vector<int>{6}, list("card_back_"));
    EXPECT_TRUE(contents->isDownloadedCard(4));
    EXPECT_FALSE(contents->isDownloadedCard(6));
    EXPECT_TRUE(contents->isDownloadedCardBack(6));
    EXPECT_FALSE(contents->isDownloadedCardBack(5));
    EXPECT_FALSE(contents->isDownloadedThumbnail());  // recorded, but thumbnail.plist is missing
    EXPECT_EQ(5, stored("card_back_", 0));            // the vanished design keeps its record
}

TEST_F(ContentsManagerTest, DownloadsAreRecordedOnceAndNeverOverwriteAVanishedDesignsRecord) {
    serve("/d/card4.plist" + query(), "<plist/>");
    serve("/d/card4.png", picture);
    serve("/d/back7.png" + query(), picture);
    serve("/d/back5.png" + query(), picture);
    startServer();
    store("card_back_", 0, 5);  // vanished
    store("card_back_", 1, 6);
    put("card_back_6.png");
    contents->checkFileContents();

    // The repeated download succeeds again but must leave position 1 empty, since 4 is already
    // recorded at position 0.
    EXPECT_EQ(1, sheet("card", 4, url("/d/card4")));
    EXPECT_EQ(1, sheet("card", 4, url("/d/card4")));
    EXPECT_EQ(std::vector<int>{4}, list("card"));
    EXPECT_EQ(4, stored("card", 0));
    EXPECT_EQ(-1, stored("card", 1));
    EXPECT_TRUE(contents->isDownloadedCard(4));

    // The list holds only 6 here, yet positions 0 and 1 are both taken. Using the list's length,
    // 1, as the next position would overwrite the record of 6, so 7 must go to position 2.
    EXPECT_EQ(1, sheet("card_back_", 7, url("/d/back7.png")));
    EXPECT_TRUE(exists("card_back_7.png"));
    EXPECT_EQ((std::vector<int>{6, 7}), list("card_back_"));
    EXPECT_EQ(5, stored("card_back_", 0));
    EXPECT_EQ(6, stored("card_back_", 1));
    EXPECT_EQ(7, stored("card_back_", 2));

    // The vanished design downloaded again comes back without a second record.
    EXPECT_EQ(1, sheet("card_back_", 5, url("/d/back5.png")));
    EXPECT_EQ(-1, stored("card_back_", 3));
    contents->checkFileContents();  // the next launch
    // The rebuilt list follows record positions, so 5 comes first again from position 0, although
    // it was downloaded last.
    EXPECT_EQ((std::vector<int>{5, 6, 7}), list("card_back_"));
}

TEST_F(ContentsManagerTest, CampaignSheetIsSavedButNotRecordedWhileACampaignBackIs) {
    serve("/c/card99.plist" + query(), "<plist/>");
    serve("/c/card99.png", picture);
    serve("/c/back99.png" + query(), picture);
    startServer();
    EXPECT_EQ(1, sheet("card", 99, url("/c/card99")));
    EXPECT_TRUE(exists("card99.plist"));
    EXPECT_TRUE(exists("card99.png"));
    EXPECT_TRUE(list("card").empty());
    EXPECT_EQ(-1, stored("card", 0));

    // Unlike the sheet above, this number 99 is a single picture, and it is recorded like an
    // ordinary design.
    EXPECT_EQ(1, sheet("card_back_", 99, url("/c/back99.png")));
    EXPECT_EQ(std::vector<int>{99}, list("card_back_"));
    EXPECT_EQ(99, stored("card_back_", 0));
}

TEST_F(ContentsManagerTest, ThumbnailSheetTakesItsFixedNames) {
    // An older sheet already holds the fixed name, so the download has to replace it, not just
    // rename into a free place.
    files->writeStringToFile("old sheet", workDir + "thumbnail.plist");
    serve("/t/thumb.plist" + query(), "<plist>new</plist>");
    serve("/t/thumb.png", picture);
    startServer();
    EXPECT_FALSE(contents->isDownloadedThumbnail());
    EXPECT_EQ(1, sheet("thumbnail", 0, url("/t/thumb")));
    EXPECT_EQ("<plist>new</plist>", files->getStringFromFile(workDir + "thumbnail.plist"));
    EXPECT_EQ(picture.size(), files->getStringFromFile(workDir + "thumbnail.png").size());
    EXPECT_FALSE(exists("thumbnail0.plist"));
    EXPECT_FALSE(exists("thumbnail0.png"));
    EXPECT_TRUE(contents->isDownloadedThumbnail());
}

TEST_F(ContentsManagerTest, OldDeviceAsksForTheSmallPicturesAndOnlyTheSheetBypassesCaches) {
    ASSERT_TRUE(MyOSService::isOldDevice());  // a 320-point frame without a platform level
    serve("/a/small/b/large/card5.plist" + query(), "<plist/>");
    serve("/a/small/b/large/card5.png", picture);
    startServer();
    // Only the first "large" in the address becomes "small"; the second one stays, as the expected
    // paths below show.
    EXPECT_EQ(1, sheet("card", 5, url("/a/large/b/large/card5")));
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("/a/small/b/large/card5.plist" + query(), requests[0].path);
    EXPECT_EQ("/a/small/b/large/card5.png", requests[1].path);
}

TEST_F(ContentsManagerTest, AuthorizationHeaderCoversExactlyTheNextDownload) {
    serve("/p/card4.plist" + query(), "<plist/>");
    serve("/p/card4.png", picture);
    serve("/p/logo.png" + query(), picture);
    startServer();
    contents->setNextAuthorizationBasic("campaign", "pa55word");
    // One sheet is one download but two requests, so the header must last for both the .plist and
    // the .png.
    EXPECT_EQ(1, sheet("card", 4, url("/p/card4")));
    EXPECT_EQ(1, file(url("/p/logo.png"), "top_logo.png"));
    ASSERT_EQ(3u, requests.size());
    const std::string expected = "Basic " + MyHelpers::base64Encode("campaign:pa55word");
    EXPECT_EQ(expected, requests[0].header("authorization"));  // both halves of the sheet
    EXPECT_EQ(expected, requests[1].header("authorization"));
    EXPECT_EQ("", requests[2].header("authorization"));
    EXPECT_FALSE(loggedContains("pa55word"));
    // Base64 is trivially reversed, so the encoded pair must stay out of the log just as the plain
    // password must.
    EXPECT_FALSE(loggedContains(MyHelpers::base64Encode("campaign:pa55word")));
}

TEST_F(ContentsManagerTest, BrokenPicturesAndFailedTransfersAreNotCounted) {
    serve("/b/card4.plist" + query(), "<plist/>");
    serve("/b/card4.png", "not a picture");
    serve("/b/card5.plist" + query(), "gone", 404);
    // The body is a valid picture, so only the 500 status can make this download fail.
    serve("/b/back8.png" + query(), picture, 500);
    serve("/b/bg.jpg" + query(), "not a picture");
    serve("/b/data.json" + query(), "{}");
    startServer();
    EXPECT_EQ(0, sheet("card", 4, url("/b/card4")));
    EXPECT_EQ(0, sheet("card", 5, url("/b/card5")));
    EXPECT_EQ(0, sheet("card_back_", 8, url("/b/back8.png")));
    EXPECT_TRUE(list("card").empty());
    EXPECT_TRUE(list("card_back_").empty());
    EXPECT_EQ(-1, stored("card", 0));
    EXPECT_EQ(0, file(url("/b/bg.jpg"), workDir + "top_bg.jpg"));
    EXPECT_FALSE(exists("top_bg.jpg"));  // a broken picture is deleted
    // The picture check does not apply to other file types: this JSON is kept as it came.
    EXPECT_EQ(1, file(url("/b/data.json"), "data.json"));
    EXPECT_EQ("{}", files->getStringFromFile(workDir + "data.json"));
}

TEST_F(ContentsManagerTest, NamesThatWouldLeaveTheDownloadFolderAreRefusedWithoutARequest) {
    serve("/h/x.png" + query(), picture);
    startServer();
    // The list includes paths that start with the work folder but then climb out of it or enter a
    // subfolder, so a check of the prefix alone would not pass.
    const std::string hostile[] = {"../x.png",           "sub/x.png",           "..",           "/tmp/x.png",
                                   workDir + "../x.png", workDir + "sub/x.png", "x\\..\\y.png", ""};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        // The result starts as true so that false can only come from the callback. The lambda
        // refers to these locals, so it has to run before the iteration ends.
        bool called = false, result = true;
        contents->downloadFile(url("/h/x.png"), name, [&](bool ok) {
            called = true;
            result = ok;
        });
        EXPECT_TRUE(called);  // refused at once
        EXPECT_FALSE(result);
    }
    // The kind becomes part of the file name, so it needs the same refusal as a name given
    // directly.
    for (const std::string& kind : {std::string("../card"), std::string("card/"), std::string("")}) {
        bool result = true;
        contents->downloadSpriteFrame(kind, 4, url("/h/x.png"), [&](bool ok) { result = ok; });
        EXPECT_FALSE(result);
    }
    advance(0.1);
    EXPECT_TRUE(requests.empty());
    // The same address works with an acceptable name, which shows that the refusals above came
    // from the names and not from the server.
    EXPECT_EQ(1, file(url("/h/x.png"), workDir + "x.png"));  // inside the folder is fine
}

}  // namespace
