// Pictures of the help pages, the information screen and the tutorial pages as the headless
// desktop game draws them, at the small and the hd tall sizes: each asks for no frame, layout
// or sheet the build lacks, draws its page text inside the page box, and keeps its title bar
// clear of the page. The PNGs stay in the build's test folder ("screens/") for a person to look at.
#include "ScreensSession.h"

#include "engine/Device.h"
#include "engine/Label.h"
#include "screens/HelpScene.h"
#include "screens/InfoScene.h"
#include "screens/TutorialScene.h"
#include "ui/MyScrollView.h"
#include "util/LocalizedString.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

using screens::ScreensSession;

struct WindowSize {
    int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class HelpScreensPicturesTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        ::mkdir(VP_TEST_WORK_DIR, 0755);
        ::mkdir(VP_SCREENS_DIR, 0755);
        session = std::make_unique<ScreensSession>(
            GetParam().width, GetParam().height,
            std::string(VP_TEST_WORK_DIR) + "/help-screens-" + std::to_string(::getpid()));
        ASSERT_TRUE(session->launch(VP_PUBLISHED_DIR, VP_JAVA_JAR, VP_CONFIG_DIR)) << session->error();
        session->advance(1.0);  // the splash gives way to the lobby
        lobby = ScreensSession::lobby();
        ASSERT_NE(lobby, nullptr);
        session->advance(0.5);  // past the lobby's click guard
    }
    void TearDown() override { session.reset(); }

    void shoot(const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(session->capture(shot));
        const std::string path = std::string(VP_SCREENS_DIR) + "/" + name + "-" + std::to_string(GetParam().width) +
                                 "x" + std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(shot.saveToFile(path)) << path;
        for (const std::string& fault : session->takeFaults()) ADD_FAILURE() << fault;
        EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getMissingFrameCount(), 0);
    }

    // The page's labels lie wholly within the view's width, and the view's top stays
    // `header` points below the top of the screen (the title bar and the tabs).
    void expectPageFits(MyScrollView* view, float header) {
        ASSERT_NE(view, nullptr);
        const float screenTop = engine::Director::getInstance()->getVisibleSize().height;
        const float viewTop = view->convertToWorldSpace(engine::Vec2(0, view->getViewSize().height)).y;
        EXPECT_LE(viewTop, screenTop - header);
        int labels = 0;
        for (engine::Node* child : view->getContainer()->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (!label || label->getString().empty()) continue;
            const engine::Rect r = label->getBoundingBox();
            EXPECT_GE(r.origin.x, 0) << label->getString();
            EXPECT_LE(r.origin.x + r.size.width, view->getViewSize().width + 0.5f) << label->getString();
            ++labels;
        }
        EXPECT_GT(labels, 0);
    }

    std::unique_ptr<ScreensSession> session;
    AppliTopScene* lobby = nullptr;
    engine::Image shot;
};

TEST_P(HelpScreensPicturesTest, HelpPagesFromTheLobby) {
    lobby->onClickHelp(nullptr);
    session->advance(0.5);
    HelpScene* help = HelpScene::getCurrentScene();
    ASSERT_NE(help, nullptr);
    const char* names[] = {"help-basics", "help-rules", "help-hands", "help-paytables"};
    for (int page = 0; page < HelpScene::PAGE_COUNT; ++page) {
        help->showPage(page);
        session->advance(0.1);
        shoot(names[page]);
        expectPageFits(help->getPageView(page), 81);
    }
    // Further down the pay tables: the multi-line and wild tables.
    MyScrollView* tables = help->getPageView(HelpScene::PAGE_PAY_TABLES);
    tables->setContentOffset(engine::Vec2(0, tables->getContentOffset().y + tables->getContentSize().height * 0.6f));
    session->advance(0.1);
    shoot("help-paytables-lower");
}

TEST_P(HelpScreensPicturesTest, InformationFromTheLobby) {
    lobby->onClickInfo(nullptr);
    session->advance(0.5);
    InfoScene* info = InfoScene::getCurrentScene();
    ASSERT_NE(info, nullptr);
    shoot("info");
    expectPageFits(info->getPageView(), 44);
    EXPECT_FALSE(info->getUserIdLabel()->getString().empty());
}

TEST_P(HelpScreensPicturesTest, TutorialPages) {
    engine::Scene* tutorial = TutorialScene::createScene();
    ASSERT_NE(tutorial, nullptr);
    MyHelpers::replaceScene(tutorial);
    session->advance(0.5);
    TutorialScene* screen = TutorialScene::getCurrentScene();
    ASSERT_NE(screen, nullptr);
    for (int page = 0; page < screen->getPageCount(); ++page) {
        if (page > 0) {
            screen->onClickNext(nullptr);
            session->advance(0.3);
        }
        ASSERT_EQ(screen->getPage(), page);
        shoot("tutorial-" + std::to_string(page + 1));
    }
}

// The same screens in Japanese: the longer lines still wrap inside their page.
TEST_P(HelpScreensPicturesTest, HelpInformationAndTutorialInJapanese) {
    const std::string language = engine::Device::getLanguageCode();
    engine::Device::setLanguageCode("ja");
    LocalizedStrings::reset();
    lobby->onClickHelp(nullptr);
    session->advance(0.5);
    HelpScene* help = HelpScene::getCurrentScene();
    ASSERT_NE(help, nullptr);
    const char* names[] = {"help-basics-ja", "help-rules-ja", "help-hands-ja", "help-paytables-ja"};
    for (int page = 0; page < HelpScene::PAGE_COUNT; ++page) {
        help->showPage(page);
        session->advance(0.1);
        shoot(names[page]);
        expectPageFits(help->getPageView(page), 81);
    }
    help->onBackKey();
    session->advance(0.5);
    lobby->onClickInfo(nullptr);
    session->advance(0.5);
    ASSERT_NE(InfoScene::getCurrentScene(), nullptr);
    shoot("info-ja");
    MyHelpers::replaceScene(TutorialScene::createScene());
    session->advance(0.5);
    ASSERT_NE(TutorialScene::getCurrentScene(), nullptr);
    TutorialScene::getCurrentScene()->onClickNext(nullptr);
    session->advance(0.3);
    shoot("tutorial-2-ja");
    engine::Device::setLanguageCode(language);
    LocalizedStrings::reset();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HelpScreensPicturesTest, ::testing::Values(WindowSize{320, 568}, WindowSize{640, 1136}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return "w" + std::to_string(info.param.width) + "h" + std::to_string(info.param.height);
                         });

}  // namespace
