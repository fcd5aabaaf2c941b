/*
 * Shows a help screen of four tabbed pages whose texts, example hands and pay tables are built in
 * code inside a loaded layout. A static initializer puts the screen's factory into the link
 * tables, through which other screens open it. createScene loads the sheets and the layout, then
 * onLoad sizes the page box and calls showPage, which builds a page on its first visit and later
 * just switches visibility. HelpPageBuilder collects the rows of a page, measures them after
 * translation, stacks them from the top and wraps them in a scroll view.
 */
#include "screens/HelpScene.h"

#include <algorithm>
#include <memory>

#include "account/Games.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "platform/GoogleAnalyticsService.h"
#include "rules/PokerHand.h"
#include "rules/PokerHandFactory.h"
#include "screens/AppliTopScene.h"
#include "screens/InfoScene.h"
#include "screens/PlayScene.h"
#include "screens/TutorialScene.h"
#include "ui/LocalizedLabels.h"
#include "ui/MyHelpersSprite.h"
#include "ui/MyScrollView.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

using namespace engine;

namespace {

// The screen that getCurrentScene and the analytics call refer to; it holds no reference. onLoad
// and onEnter set it. onExit and the destructor clear it after comparing with this, so an old
// screen that goes late cannot wipe the entry of a newer one.
HelpScene* sCurrent = nullptr;

// Sheets the pages draw from: card faces, the table titles and the jackpot mark, the tiled
// background.
constexpr const char* kCardSheet = "card1.plist";
constexpr const char* kPlaySheet = "p03_Play.plist";
constexpr const char* kBackgroundSheet = "png4444_2.plist";
constexpr const char* kBackgroundFrame = "bg_result";

constexpr float kParagraphGap = 6;
constexpr float kHeadingGap = 16;
constexpr int kMaxBet = 5;
// Pay-table grid: the hand column, then one column per bet.
constexpr float kHandColumn = 118;
constexpr float kRowStep = 18;
constexpr float kGridTextSize = 11;
constexpr float kTitleMaxScale = 0.8f;
// Example cards of the hand rankings.
constexpr float kCardScale = 0.42f;
constexpr float kCardStep = 26;
// Five steps of 26 plus a gap of 8 make 138: the x where the name and description start, and the
// width they give up to the cards.
constexpr float kCardsWidth = 5 * kCardStep + 8;
constexpr const char* kJackpotMark = "JACKPOT";

const Color3B kHeadingColor(255, 216, 74);
const Color4B kBandColor(255, 240, 200, 28);

// One row of the hand rankings. The two texts become label strings that finish translates, so they
// have to stay equal to their localization keys.
struct HandExample {
    const char* name;         // localization key (the evaluators' hand name)
    const char* description;  // localization key
    const char* cards[5];     // card frames
};

// Rows appear in array order, and the page's first paragraph tells the player that stronger hands
// come first, so a new entry belongs at its rank.
const HandExample kStandardHands[] = {
    {"Royal Flush", "同じマークの10・J・Q・K・A", {"crd_s_10", "crd_s_11", "crd_s_12", "crd_s_13", "crd_s_1"}},
    {"Straight Flush", "同じマークで数字が連続した5枚", {"crd_h_5", "crd_h_6", "crd_h_7", "crd_h_8", "crd_h_9"}},
    {"Four of a Kind", "同じ数字が4枚", {"crd_s_8", "crd_h_8", "crd_c_8", "crd_d_8", "crd_s_3"}},
    {"Full House", "スリーカードとワンペアの組み合わせ", {"crd_c_4", "crd_d_4", "crd_h_4", "crd_s_12", "crd_h_12"}},
    {"Flush", "同じマークの5枚", {"crd_d_2", "crd_d_6", "crd_d_9", "crd_d_11", "crd_d_13"}},
    {"Straight", "数字が連続した5枚", {"crd_c_6", "crd_d_7", "crd_s_8", "crd_h_9", "crd_c_10"}},
    {"Three of a Kind", "同じ数字が3枚", {"crd_h_7", "crd_s_7", "crd_d_7", "crd_c_2", "crd_s_11"}},
    {"Two Pair", "同じ数字の組が2組", {"crd_s_5", "crd_h_5", "crd_c_10", "crd_d_10", "crd_h_1"}},
    {"Jacks or Better", "J・Q・K・Aのどれかのワンペア", {"crd_c_11", "crd_h_11", "crd_s_3", "crd_d_6", "crd_h_9"}},
};

const HandExample kBonusHands[] = {
    {"Four Aces", "Aが4枚", {"crd_s_1", "crd_h_1", "crd_c_1", "crd_d_1", "crd_s_9"}},
    {"Four 2s,3s,4s", "2・3・4のどれかが4枚", {"crd_s_3", "crd_h_3", "crd_c_3", "crd_d_3", "crd_h_12"}},
    {"Four 5s THRU KINGs", "5〜Kのどれかが4枚", {"crd_s_9", "crd_h_9", "crd_c_9", "crd_d_9", "crd_d_2"}},
};

const HandExample kWildHands[] = {
    {"Four Deuces", "2が4枚（デュースワイルド）", {"crd_s_2", "crd_h_2", "crd_c_2", "crd_d_2", "crd_s_7"}},
    {"Royal Flush with Deuces",
     "ワイルドカードを使ったロイヤルフラッシュ",
     {"crd_h_10", "crd_s_2", "crd_h_12", "crd_h_13", "crd_h_1"}},
    {"Joker Royal Flush",
     "ジョーカーを使ったロイヤルフラッシュ",
     {"crd_d_10", "crd_d_11", "crd_joker", "crd_d_13", "crd_d_1"}},
    {"Five of a Kind",
     "同じ数字が5枚（ワイルドカードを含む）",
     {"crd_s_6", "crd_h_6", "crd_c_6", "crd_d_6", "crd_joker"}},
    {"King or Better",
     "KかAのワンペア（ジョーカーワイルド）",
     {"crd_s_13", "crd_d_13", "crd_c_4", "crd_h_7", "crd_s_10"}},
};

// Indexed by page number: the order has to follow the PAGE_ constants.
const char* const kTabTitles[HelpScene::PAGE_COUNT] = {"ヘルプ", "ルール", "役の一覧", "配当表"};

// Five small cards side by side, bottom-left at (0, 0).
Node* cardRow(const HandExample& hand) {
    Node* row = Node::create();
    for (int i = 0; i < 5; ++i) {
        Sprite* card = MyHelpers::createSprite(hand.cards[i]);
        // A card without a sprite leaves a gap and does not shift the others, because x comes from
        // i: the card at index 3 stands at 3 * 26 = 78 either way.
        if (!card) continue;
        card->setScale(kCardScale);
        card->setAnchorPoint(Vec2(0, 0));
        card->setPosition(float(i) * kCardStep, 0);
        row->addChild(card);
    }
    return row;
}

// Creates the parts of each row but leaves their positions to the callback given to add, since the
// text heights are not settled until finish has translated and rewrapped the labels.
void addHandRows(HelpPageBuilder& page, const HandExample* hands, size_t count, float width) {
    for (size_t i = 0; i < count; ++i) {
        Node* row = Node::create();
        Node* cards = cardRow(hands[i]);
        row->addChild(cards);
        Label* name = HelpPageBuilder::label(hands[i].name, HelpPageBuilder::TEXT_SIZE + 1, width - kCardsWidth);
        name->setTextColor(Color4B(255, 216, 74, 255));
        row->addChild(name);
        Label* text = HelpPageBuilder::label(hands[i].description, HelpPageBuilder::TEXT_SIZE, width - kCardsWidth);
        row->addChild(text);
        // The captured raw pointers are still valid when finish calls back: add makes row a child
        // of the page content, and row holds the other three.
        page.add(row, kParagraphGap + 2, [row, cards, name, text] {
            // The first card stands for the height of the whole set. Its bounding box includes the
            // 0.42 scale, which the content size would leave out. With no card found the height
            // counts as 0 and the text alone sizes the row.
            const float cardHeight =
                cards->getChildren().empty() ? 0 : cards->getChildren().front()->getBoundingBox().size.height;
            const float textHeight = name->getContentSize().height + 2 + text->getContentSize().height;
            const float height = std::max(cardHeight, textHeight);
            // Cards and text share the row's top edge. With cards 40 high and text 50 high, the
            // row is 50 and the cards are raised by 10.
            cards->setPosition(0, height - cardHeight);
            name->setPosition(kCardsWidth, height);
            text->setPosition(kCardsWidth, height - name->getContentSize().height - 2);
            row->setContentSize(Size(0, height));
            return height;
        });
    }
}

}  // namespace

// --- page builder -------------------------------------------------------------------------------

HelpPageBuilder::HelpPageBuilder(float width) : _width(width), _content(Node::create()) {}

// The top-left anchor matches finish, which hangs labels from a running top edge. A width above 0
// sets the wrapping width; grid cells pass 0 and stay unwrapped.
Label* HelpPageBuilder::label(const std::string& key, float size, float width) {
    Label* label = Label::createWithSystemFont(key, Constant::defaultFontName, size);
    label->setAnchorPoint(Vec2(0, 1));
    if (width > 0) label->setDimensions(width, 0);
    return label;
}

Label* HelpPageBuilder::heading(const std::string& key) {
    Label* l = label(key, HEADING_SIZE, _width - 2 * MARGIN);
    l->setTextColor(Color4B(kHeadingColor.r, kHeadingColor.g, kHeadingColor.b, 255));
    // A heading that opens the page gets the page margin above it, later ones the wider heading
    // gap of 16.
    add(l, _items.empty() ? MARGIN : kHeadingGap, nullptr);
    return l;
}

Label* HelpPageBuilder::paragraph(const std::string& key, float indent) {
    Label* l = label(key, TEXT_SIZE, _width - 2 * MARGIN - indent);
    // The indent is parked in the label's x. finish adds the margin to that x instead of
    // overwriting it, so the indent survives the final placing.
    l->setPositionX(indent);
    add(l, kParagraphGap, nullptr);
    return l;
}

// Rows are stacked in the order they are added. Without a height callback finish takes the node's
// content height; with one, the callback lays out its row and answers the height it needs. A null
// node is ignored.
void HelpPageBuilder::add(Node* node, float gapBefore, std::function<float()> height) {
    if (!node) return;
    _content->addChild(node);
    _items.push_back({node, gapBefore, std::move(height)});
}

namespace {

// Japanese never starts a line with closing punctuation; the engine's wrap may do so when a
// line fills exactly, so such a label is narrowed a little until no line starts that way.
bool startsWithClosingMark(const std::string& line) {
    // 。、）」！？ written as escapes: they are not texts to translate.
    for (const char* mark : {"\u3002", "\u3001", "\uFF09", "\u300D", "\uFF01", "\uFF1F"})
        if (line.rfind(mark, 0) == 0) return true;
    return false;
}

void keepClosingMarksOnTheirLine(Label* label) {
    const float width = label->getDimensions().width;
    // Labels made without a wrapping width have no lines to repair.
    if (width <= 0) return;
    // Each try counts from the original width, not from the last one: a label 300 wide with text
    // size 12 goes to 288, 276 and then 264. After the third try the width stands, whatever its
    // lines look like.
    for (int step = 1; step <= 3; ++step) {
        const auto& lines = label->getLines();
        // The first line is left out because its first character comes from the text and not from
        // a wrap. The test for an empty list keeps the start iterator within range.
        if (std::none_of(lines.begin() + (lines.empty() ? 0 : 1), lines.end(), startsWithClosingMark)) return;
        label->setDimensions(width - float(step) * label->getSystemFontSize(), 0);
    }
}

}  // namespace

// Stretches the box from its own y up to the header. A root 480 high with a header of 60 and a box
// at y 50 gives 370; a root too short for both gives 0 instead of a negative height. A child named
// "pageBack" takes the same height and keeps its width.
void HelpPageBuilder::fitBelowHeader(Node* root, Node* pageBox, float header) {
    if (!root || !pageBox) return;
    const float height = std::max(0.0f, root->getContentSize().height - header - pageBox->getPositionY());
    pageBox->setContentSize(Size(pageBox->getContentSize().width, height));
    if (Node* back = root->getChildByName("pageBack")) back->setContentSize(Size(back->getContentSize().width, height));
}

// The order of steps matters: translation changes texts and fonts, the line repair may wrap them
// again, and row heights can be measured only after both. The content node moves into the returned
// view, so a builder serves for one page.
MyScrollView* HelpPageBuilder::finish(const Size& viewSize) {
    MyHelpers::localizeStringAndFont(_content);
    // Goes down through the children because labels also sit inside hand rows and grids. The
    // lambda refers to itself by reference, which holds as it is used only within this call.
    std::function<void(Node*)> fixLines = [&fixLines](Node* node) {
        for (Node* child : node->getChildren()) {
            if (auto* text = dynamic_cast<Label*>(child)) keepClosingMarksOnTheirLine(text);
            fixLines(child);
        }
    };
    fixLines(_content);
    std::vector<float> heights;
    // This starting margin ends up under the last row, because the placing loop starts from the
    // full height and takes off just the gaps and the rows.
    float total = MARGIN;
    for (Item& item : _items) {
        const float h = item.height ? item.height() : item.node->getContentSize().height;
        heights.push_back(h);
        total += item.gapBefore + h;
    }
    // A page shorter than the view is stretched to it, so its rows still begin at the top edge:
    // rows totalling 300 in a view of 400 are placed down from 400.
    const float height = std::max(total, viewSize.height);
    float top = height;
    for (size_t i = 0; i < _items.size(); ++i) {
        Node* node = _items[i].node;
        top -= _items[i].gapBefore;
        // Labels hang from their top-left corner; other rows are placed by their bottom.
        if (dynamic_cast<Label*>(node)) {
            node->setPosition(MARGIN + node->getPositionX(), top);
        } else {
            node->setPosition(MARGIN, top - heights[i]);
        }
        top -= heights[i];
    }
    MyScrollView* view = MyScrollView::create(viewSize);
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setContainer(_content);
    view->setContentSize(Size(viewSize.width, height));
    // Content is measured from its bottom, so showing its top takes a negative offset: a view of
    // 400 over content of 1000 starts at -600. A page of exactly the view's height gets 0.
    view->setContentOffset(Vec2(0, viewSize.height - height));
    return view;
}

// --- links ----------------------------------------------------------------------------------------

namespace {
// Wherever this screen is linked in, the lobby, the tables and the application entry reach the
// help, information and tutorial screens.
const bool sLinksInstalled = (HelpScene::installLinks(), true);
}  // namespace

// Runs during static initialization through sLinksInstalled, so PlayLinks::get and LobbyLinks::get
// have to work that early. The lambdas create nothing until a link is called.
void HelpScene::installLinks() {
    PlayLinks::get().createHelpScene = [](const std::string& page, int mode) { return createScene(page, mode); };
    LobbyLinks::get().createInfoScene = [](int mode) { return InfoScene::createScene(mode); };
    LobbyLinks::get().createTutorialScene = [] { return TutorialScene::createScene(); };
}

// --- screen ---------------------------------------------------------------------------------------

HelpScene* HelpScene::getCurrentScene() { return sCurrent; }

// Covers a screen that onLoad made current but that was dropped before it entered, in which case
// onExit did not run.
HelpScene::~HelpScene() {
    if (sCurrent == this) sCurrent = nullptr;
}

// A name that matches none of the three opens the basics page, so a wrong name still gives a
// usable screen.
int HelpScene::pageOfName(const std::string& page) {
    if (page == PAGE_NAME_RULES) return PAGE_RULES;
    if (page == PAGE_NAME_HANDS) return PAGE_HANDS;
    if (page == PAGE_NAME_PAY_TABLES) return PAGE_PAY_TABLES;
    return PAGE_BASICS;
}

// The mode is accepted to fit the link's signature and is not used. A failed init is deleted by
// hand; after autorelease, a layout that does not load just returns null and the pool releases the
// screen.
Scene* HelpScene::createScene(const std::string& page, int /*mode*/) {
    auto* screen = new HelpScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    // Has to be set before onLoad, which picks the first page from it and reports the screen by
    // it.
    screen->_pageName = page;
    MyHelpers::loadFrameAtlas();
    auto* frames = SpriteFrameCache::getInstance();
    // Loaded ahead of the layout and the first page, since cards, titles and the background are
    // looked up by frame name.
    for (const char* sheet : {kCardSheet, kPlaySheet, kBackgroundSheet}) frames->addSpriteFramesWithFile(sheet);
    if (!screen->loadLayoutIntoSelf(LAYOUT_FILE)) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(screen);
    screen->onLoad();
    return scene;
}

// The order counts: sCurrent must be set before sendScreenAnalyze reads it, and the page box must
// have its final height before showPage, as buildPage takes the view size from it.
void HelpScene::onLoad() {
    sCurrent = this;
    checkMembers("HelpScene",
                 {{"backgroundParent", _backgroundParent}, {"pageParent", _pageParent}, {"title", _title}});
    if (_backgroundParent) MyHelpers::addTiledBackground(_backgroundParent, kBackgroundFrame);
    HelpPageBuilder::fitBelowHeader(getLayoutRoot(), _pageParent, HEADER_HEIGHT);
    showPage(pageOfName(_pageName));
    sendScreenAnalyze();
}

void HelpScene::onEnter() {
    MyBaseScene::onEnter();
    // A screen that is entered again after onExit becomes the current one again, without a second
    // onLoad.
    sCurrent = this;
}

void HelpScene::onExit() {
    MyBaseScene::onExit();
    // A screen that left may be destroyed: it must not stay the current one.
    if (sCurrent == this) sCurrent = nullptr;
}

// Goes by sCurrent and the page name given at creation, not by the tab on show: a screen opened
// with a page name is reported as the rule screen, whichever tab is chosen later.
void HelpScene::sendScreenAnalyze() {
    const HelpScene* shown = sCurrent;
    const bool onNamedPage = shown && !shown->_pageName.empty();
    GoogleAnalyticsService::sendScreenName(onNamedPage ? GoogleAnalyticsService::SCREEN_NAME_RULE
                                                       : GoogleAnalyticsService::SCREEN_NAME_HELP);
}

// Sound rule of the help, information and tutorial screens: every button and the back key
// play the short confirmation sound once; opening a screen plays nothing (its opener sounded).
void HelpScene::onBackKey() {
    if (_exit.isLeaving() || ignoreClick()) return;
    // While a popup is queued the back key belongs to the base class, and this screen neither
    // sounds nor leaves.
    if (!MyHelpers::sPopups.empty()) {
        MyBaseScene::onBackKey();
        return;
    }
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    _exit.leave();
}

void HelpScene::onClickBack(Ref*) { onBackKey(); }

// The tab's tag in the layout is its page number, so tags must agree with the PAGE_ constants. A
// tag out of range, or that of the page on show, is dropped before the sound.
void HelpScene::onClickTab(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node || ignoreClick()) return;
    const int page = node->getTag();
    if (page < 0 || page >= PAGE_COUNT || page == _page) return;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    showPage(page);
}

void HelpScene::showPage(int page) {
    if (page < 0 || page >= PAGE_COUNT) page = PAGE_BASICS;
    _page = page;
    // Built on the first visit and kept, so coming back to a tab shows the same view again. The
    // slot stays null if the layout gave no page box, hence the test in the loop.
    if (!_views[page]) buildPage(page);
    for (int i = 0; i < PAGE_COUNT; ++i) {
        if (_views[i]) _views[i]->setVisible(i == page);
        // The tab of the page on show is disabled, which also draws it as chosen.
        if (_tabs[i]) _tabs[i]->setEnabled(i != page);
    }
    if (_title) _title->setString(LocalizedString(kTabTitles[page]));
}

// Null also for a page that has not been shown yet, since pages are built on demand.
MyScrollView* HelpScene::getPageView(int page) const { return page >= 0 && page < PAGE_COUNT ? _views[page] : nullptr; }

void HelpScene::buildPage(int page) {
    if (!_pageParent) return;
    const Size viewSize = _pageParent->getContentSize();
    HelpPageBuilder builder(viewSize.width);
    // Hand rows and grids are given a width already reduced by both margins: a box of 320 leaves
    // 320 - 2 * MARGIN. Headings and paragraphs take the margins off themselves.
    const float width = viewSize.width - 2 * HelpPageBuilder::MARGIN;
    switch (page) {
        case PAGE_RULES: buildRules(builder); break;
        case PAGE_HANDS: buildHands(builder, width); break;
        case PAGE_PAY_TABLES: buildPayTables(builder, width); break;
        default: buildBasics(builder); break;
    }
    _views[page] = builder.finish(viewSize);
    _pageParent->addChild(_views[page]);
}

void HelpScene::buildBasics(HelpPageBuilder& page) {
    page.heading("チップとランク");
    page.paragraph("チップを賭けてビデオポーカーを遊びます。役ができると配当のチップがもらえます。");
    page.paragraph("ベットするほどランクが上がり、新しいテーブルとデザインが解放されます。");
    page.heading("チップが足りなくなったら");
    page.paragraph(
        "チップは時間がたつと少しずつ回復します。毎日のボーナスルーレット、動画広告、ショップでもチップを増やせます。");
    page.heading("テーブル");
    // The number of tables is written into the text and not taken from Games::getGames, so the two
    // have to be changed together.
    page.paragraph("テーブルは9種類あります。ロビーでテーブルを選んでください。テーブルごとに役と配当が違います。");
    page.heading("メニューと設定");
    page.paragraph(
        "テーブルのメニューからヘルプと遊び方をいつでも開けます。設定では効果音、BGM、通知、カードのデザインを変更できます。");
    page.paragraph("このページの上のタブで、ルール、役の一覧、全テーブルの配当表を確認できます。");
}

void HelpScene::buildRules(HelpPageBuilder& page) {
    page.heading("1回の流れ");
    // The limit of five coins a line is the same as kMaxBet, which sets the columns of the pay
    // tables.
    page.paragraph(
        "1. ベット：BET ONEを押すたびに1枚ずつ、MAX BETで5枚を賭けます。1ラインに賭けられるのは1〜5枚です。");
    page.paragraph("2. ディール：DEALを押すと5枚のカードが配られます。");
    page.paragraph("3. ホールド：残したいカードをタップするとHOLDになります。もう一度タップすると解除できます。");
    page.paragraph("4. ドロー：DRAWを押すとHOLDしていないカードが交換され、その5枚で役が決まります。");
    page.paragraph("5. 配当：役ができると、配当表のとおりにチップがもらえます。");
    page.heading("ダブルアップ");
    page.paragraph(
        "勝ったあとは、配当を賭けてダブルアップに挑戦できます。ディーラーのカードより強いカードを4枚の中から選べば配当は2倍、同じ数字なら引き分けで配当はそのまま、弱ければ配当はなくなります。");
    page.paragraph("カードは2が最も弱く、Aが最も強くなります。マークは関係ありません。勝つたびに続けて挑戦できます。");
    page.paragraph(
        "HALFを選ぶと配当の半分を受け取り、残りの半分だけを賭けます。TAKE WINで配当を受け取って終わります。");
    page.heading("マルチラインテーブル");
    page.paragraph(
        "4ラインと10ラインのテーブルでは、4つまたは10のラインを同時に遊びます。HOLDしたカードはすべてのラインにコピーされ、残りのカードはラインごとに別々のデッキから引かれます。");
    page.paragraph("賭け金は1ラインあたりの枚数×ライン数です。配当はラインごとに支払われます。");
    page.heading("プログレッシブジャックポット");
    page.paragraph(
        "対象のテーブルでは、ベットの一部がジャックポットに積み立てられ、すべてのプレイヤーで共有されます。");
    page.paragraph(
        "5枚賭けてワイルドカードを使わないロイヤルフラッシュができると、ジャックポットを獲得できます。ジャックポットはダブルアップできません。");
    // Gathered from the game list so that it follows isProgressiveJackpot. The separator is put
    // before a name once the string has content: two matching tables A and B give "A, B".
    std::string tables;
    for (int gameId : Games::getGames()) {
        if (!PokerHand::isProgressiveJackpot(gameId)) continue;
        tables += (tables.empty() ? "" : ", ") + Games::getGameName(gameId);
    }
    page.paragraph("対象のテーブル：");
    page.paragraph(tables, HelpPageBuilder::MARGIN);
}

void HelpScene::buildHands(HelpPageBuilder& page, float width) {
    page.paragraph("役は強い順に並んでいます。配当はテーブルごとに違います。");
    page.heading("基本の役");
    addHandRows(page, kStandardHands, std::size(kStandardHands), width);
    page.heading("ボーナスポーカーの役");
    page.paragraph("ボーナスポーカーとダブルボーナスでは、フォーカードの数字によって配当が変わります。");
    addHandRows(page, kBonusHands, std::size(kBonusHands), width);
    page.heading("ワイルドカードのテーブル");
    page.paragraph("デュースワイルドでは2が、ジョーカーワイルドではジョーカーが、どのカードの代わりにもなります。");
    addHandRows(page, kWildHands, std::size(kWildHands), width);
}

// Adds a title and a grid for each game that has an evaluator. Hands and payouts are asked from
// that evaluator, so the tables follow the rules code, and _payCells records the bet cells for
// shownPayout.
void HelpScene::buildPayTables(HelpPageBuilder& page, float width) {
    page.paragraph(
        "表の数字は、1ラインに賭けた枚数（1〜5枚）ごとにもらえるチップの枚数です。マルチラインテーブルでは、ラインごとにこの配当が支払われます。");
    page.paragraph("JACKPOT：プログレッシブジャックポットを獲得");
    _payCells.clear();
    _shownTables = Games::getGames();
    // What the hand column leaves is shared by the five bets: a width of 318 gives (318 - 118) / 5
    // = 40 each.
    const float column = (width - kHandColumn) / kMaxBet;
    for (int gameId : _shownTables) {
        std::unique_ptr<PokerHand> hand = PokerHandFactory::create(gameId);
        if (!hand) continue;
        const bool jackpotTable = PokerHand::isProgressiveJackpot(gameId);

        Sprite* title = MyHelpers::createSprite(Games::getTitleFileName(gameId));
        if (title) {
            // The lower bound of 1 keeps an empty image from dividing by zero. The smaller scale
            // wins: a title 500 wide in a width of 300 is drawn at 0.6, a narrow one at 0.8.
            const float fit = width / std::max(1.0f, title->getContentSize().width);
            title->setScale(std::min(kTitleMaxScale, fit));
            title->setAnchorPoint(Vec2(0, 0));
            // The title is scaled, so its drawn height comes from the bounding box. Not being a
            // Label, it is placed by its bottom, which fits its (0, 0) anchor.
            page.add(title, 18, [title] { return title->getBoundingBox().size.height; });
        } else {
            page.heading(Games::getGameName(gameId));
        }

        const std::vector<int> hands = hand->getPokerHandList();
        std::vector<Label*> names;
        Node* grid = Node::create();
        // One extra row holds the bet numbers: nine hands take 10 * 18 = 180.
        const float height = float(hands.size() + 1) * kRowStep;
        grid->setContentSize(Size(width, height));
        // With right set, x is the text's right edge, so numbers of different length end on one
        // line; otherwise x is the left edge. y is the middle of the row.
        auto cell = [&](const std::string& text, float x, float y, bool right) {
            Label* l = HelpPageBuilder::label(text, kGridTextSize, 0);
            l->setAnchorPoint(Vec2(right ? 1.0f : 0.0f, 0.5f));
            l->setPosition(x, y);
            grid->addChild(l);
            return l;
        };
        float y = height - kRowStep * 0.5f;
        cell("役", 0, y, false)->setTextColor(Color4B(kHeadingColor.r, kHeadingColor.g, kHeadingColor.b, 255));
        for (int bet = 1; bet <= kMaxBet; ++bet)
            cell(std::to_string(bet), kHandColumn + column * float(bet) - 4, y, true)
                ->setTextColor(Color4B(kHeadingColor.r, kHeadingColor.g, kHeadingColor.b, 255));
        for (size_t r = 0; r < hands.size(); ++r) {
            const int handId = hands[r];
            // Hand rows start one and a half steps below the top, because the header fills the
            // first step. In a grid 180 high their middles are at 153, 135 and so on.
            y = height - kRowStep * (float(r) + 1.5f);
            if (r % 2 == 0) {
                // Every other row on a faint band, so a payout reads against its hand.
                auto* band = LayerColor::create(kBandColor, width + 8, kRowStep);
                band->setPosition(-4, y - kRowStep * 0.5f);
                // The order of -1 puts the band behind the texts, though it is added among them.
                grid->addChild(band, -1);
            }
            names.push_back(cell(hand->getPokerHandShortName(handId), 0, y, false));
            for (int bet = 1; bet <= kMaxBet; ++bet) {
                const float right = kHandColumn + column * float(bet) - 4;
                // The jackpot replaces the coin amount in one cell of a jackpot table: the royal
                // flush at five coins. Lower bets on the same hand still show their number.
                if (jackpotTable && handId == HAND_ROYAL_FLUSH && bet == kMaxBet) {
                    Sprite* mark = MyHelpers::createSprite("paytable_text_jackpot");
                    if (mark) {
                        const float fit = (column - 2) / std::max(1.0f, mark->getContentSize().width);
                        mark->setScale(std::min(1.0f, fit));
                        mark->setAnchorPoint(Vec2(1, 0.5f));
                        mark->setPosition(right, y);
                        grid->addChild(mark);
                    }
                    // A null label marks the jackpot cell for shownPayout. It is recorded even if
                    // the mark has no sprite.
                    _payCells.push_back({gameId, handId, bet, nullptr});
                } else {
                    Label* coins = cell(std::to_string(hand->getPokerHandCoin(handId, bet)), right, y, true);
                    _payCells.push_back({gameId, handId, bet, coins});
                }
            }
        }
        // A hand name keeps to its row: once translated, a long one is narrowed to its column.
        page.add(grid, kParagraphGap, [grid, names] {
            // Runs from finish, so the widths are those of the translated names. The limit is 118
            // - 4 = 114: a name 152 wide is squeezed to 0.75. Only x is scaled, so the row height
            // holds.
            for (Label* name : names) {
                const float w = name->getContentSize().width;
                if (w > kHandColumn - 4) name->setScaleX((kHandColumn - 4) / w);
            }
            return grid->getContentSize().height;
        });
    }
}

// Reads the amount from the label itself, so it answers what the grid displays. The answer is
// empty for an unknown combination and until the pay-table page has been built.
std::string HelpScene::shownPayout(int gameId, int handId, int bet) const {
    for (const PayCell& cell : _payCells) {
        if (cell.gameId == gameId && cell.handId == handId && cell.bet == bet)
            return cell.coins ? cell.coins->getString() : kJackpotMark;
    }
    return "";
}

// The same two names are resolved here for menu items and below for controls, so the layout may
// use either kind of button.
MenuCallback HelpScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickBack") return [this](Ref* sender) { onClickBack(sender); };
    if (target == this && name == "onClickTab") return [this](Ref* sender) { onClickTab(sender); };
    return MyBaseScene::onResolveMenuSelector(target, name);
}

ControlCallback HelpScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickBack")
        return [this](Ref* sender, Control::EventType) { onClickBack(sender); };
    if (target == this && name == "onClickTab") return [this](Ref* sender, Control::EventType) { onClickTab(sender); };
    return MyBaseScene::onResolveControlSelector(target, name);
}

bool HelpScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "backgroundParent", Node*, _backgroundParent);
    LAYOUT_ASSIGN_MEMBER(target, "pageParent", Node*, _pageParent);
    LAYOUT_ASSIGN_MEMBER(target, "title", Label*, _title);
    // Takes "tab" and one digit: "tab2" gives '2' - '0' = 2. A digit beyond the last page goes on
    // to the base class. A node that is not a ControlButton leaves its slot null, which showPage
    // allows for.
    if (target == this && memberName.rfind("tab", 0) == 0 && memberName.size() == 4) {
        const int page = memberName[3] - '0';
        if (page >= 0 && page < PAGE_COUNT) {
            _tabs[page] = dynamic_cast<ControlButton*>(node);
            return true;
        }
    }
    return MyBaseScene::onAssignMember(target, memberName, node);
}
