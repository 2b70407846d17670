// The server list and the server notice over the login screen: groups of ten, the rows of
// the open group, role marks, choosing a server, and the notice's lines.
#include "game/gamelogic/login/kqServerListWnd.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>

#include "engine/Label.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqServerNoticeWnd.hpp"
#include "tests/game/gamelogic/login/LoginWndTestSupport.hpp"

namespace {

using logintest::Json;

// The helpers read the window's state back from its nodes, and they go through list(), which
// dereferences the scene's window pointer. So each test that uses them opens the list first,
// through openWith or showServerList.
class kqServerListWndTest : public logintest::LoginSceneTest {
protected:
    kqServerListWnd& list() { return *scene().wndServerList(); }
    // Opens the list and answers its area-list request.
    void openWith(const Json& area) {
        // Opening is what sends the area-list request, so the answer can only follow it. Until the
        // answer is in, no row is visible.
        scene().showServerList();
        answerArea(area);
    }
    // allServerList_item is keyed by group number starting at 1, not by position: at(2) is the
    // cell of servers 11 to 20. The titles come out in the order the container is walked.
    std::vector<std::string> groupTitles() {
        std::vector<std::string> titles;
        for (auto& [g, item] : list().allServerList_item()) titles.push_back(item->lbTitle()->getString());
        return titles;
    }
    // Gives a vector, not one number, so that a test can tell one marked cell from none and from
    // two marked at once, as when an old mark is not taken off.
    std::vector<int> selectedGroups() {
        std::vector<int> groups;
        for (auto& [g, item] : list().allServerList_item())
            if (item->spriteSelected()->isVisible()) groups.push_back(g);
        return groups;
    }
    // The server ids of the visible rows, in order.
    std::vector<int> rowIds() {
        // A row's button carries the server id as its tag. Hidden rows are skipped, so a group of
        // five servers gives five ids however many rows the window keeps.
        std::vector<int> ids;
        for (auto& row : list().rows())
            if (row.root->isVisible()) ids.push_back(row.button->getTag());
        return ids;
    }
};

// The window drawn at a frame size, with names as long as a real area's and one server closed.
class kqServerListLayoutTest : public logintest::LoginSceneTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The frame size comes from the test parameter and is handed to the base fixture's
    // constructor, so it is settled before the test body opens the window.
    kqServerListLayoutTest() : LoginSceneTest(GetParam()) {}
    // Every text shown in the window, with the box it is drawn in on the screen.
    static void shownTexts(engine::Node* node, std::vector<std::pair<std::string, engine::Rect>>& out) {
        // A hidden node ends the walk for its whole subtree. Labels below it may still be flagged
        // visible themselves, and collecting them would report overlaps of texts nobody sees.
        if (!node || !node->isVisible()) return;
        if (auto* label = dynamic_cast<engine::Label*>(node); label && !label->getString().empty())
            out.push_back({label->getString(), label->getWorldBoundingBox()});
        for (const auto& c : node->getChildren()) shownTexts(c.get(), out);
    }
};

// Draws the window once per frame size, compares the boxes of the texts shown in both groups, then
// closes it by a tap. The server with OnlineStatus 0, the long number and the long names put the
// widest texts into the rows.
TEST_P(kqServerListLayoutTest, NoTwoTextsOverlapAndTheWindowCanBeClosed) {
    Json area = areaOf(13);
    const char* names[] = {"Hổ Lao Quan Thiên Hạ", "Trường Bản Pha", "Xích Bích Đại Chiến", "Lạc Dương"};
    // The four names repeat over the thirteen servers: index 4 gets the first name again, index 12
    // too.
    for (size_t i = 0; i < area["ServerList"].size(); ++i) area["ServerList"][i]["ServerName"] = names[i % 4];
    area["ServerList"][2]["OnlineStatus"] = 0;   // "under maintenance" in place of the state
    area["ServerList"][9]["SortID"] = 10010;     // a long number
    scene().wndAccount()->hide();
    L().takeAsLastServer(1);
    scene().showServerList();
    answerArea(area);
    // The spinner holds touches until the role answer is in.
    answer(MSG_ID::AS_RoleInfo_Ack, Json::parse(R"({"RoleList": [{"ServerID": 2}]})"));
    // Thirteen servers fill group 1 with ids 1 to 10 and leave 11 to 13 for group 2, so a full and
    // a partly filled group are both measured.
    for (int group : {1, 2}) {
        kqServerListWnd& wnd = *scene().wndServerList();
        wnd.onSelAllServerList(group);
        std::vector<std::pair<std::string, engine::Rect>> texts;
        shownTexts(&wnd, texts);
        // Guards the pair loop below: with no texts collected it would compare nothing and pass.
        ASSERT_GE(texts.size(), 10u);
        // The inner loop starts at i + 1, so each pair is compared once and no text is compared
        // with itself.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                // The shared area must stay below 1 rather than be zero, which lets boxes touch at
                // an edge. A strip of 0.04 by 20 gives 0.8 and passes; 0.1 by 20 gives 2 and
                // fails.
                const engine::Rect both = texts[i].second.intersection(texts[j].second);
                EXPECT_LT(both.size.width * both.size.height, 1.0f)
                    << "\"" << texts[i].first << "\" and \"" << texts[j].first << "\" overlap in group " << group;
            }
    }
    kqServerListWnd& wnd = *scene().wndServerList();
    ASSERT_TRUE(wnd.btnClose());
    // The panel is found by its tag under the window's first child, so this line depends on that
    // child being the root of the layout.
    const engine::Rect panel = wnd.getChildren().front()->getChildByTag(kqServerListWnd::kTagPanel)->getWorldBoundingBox();
    const engine::Rect close = wnd.btnClose()->getWorldBoundingBox();
    // The intersection equals the button's own box only when the button lies wholly inside the
    // panel; a button sticking out by any amount gives a smaller box.
    EXPECT_EQ(panel.intersection(close), close) << "the close control lies on the panel";
    // Read before the tap, because the test claims that closing changes nothing, whichever server
    // was chosen until then.
    const int chosen = L().selectServerId();
    h.tapNode(wnd.btnClose());
    EXPECT_FALSE(wnd.isShow());
    EXPECT_EQ(L().selectServerId(), chosen) << "closing chooses nothing";
}

// Each size becomes a test of its own, named for example 1136x640. The casts drop the decimals,
// since gtest accepts only letters, digits and underscores in a parameter name and a dot would be
// refused.
INSTANTIATE_TEST_SUITE_P(FrameSizes, kqServerListLayoutTest,
                         ::testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{800, 600}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// The whole list of sent ids is compared, so this also shows that the role request does not go out
// before the area list has been answered.
TEST_F(kqServerListWndTest, OpeningAsksForTheAreaListWithTheRowsHidden) {
    scene().showServerList();
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::AS_AreaList_Req});
    EXPECT_FALSE(L().areaInfo());
    EXPECT_TRUE(rowIds().empty());
    EXPECT_FALSE(list().lbLastNum()->isVisible());
}

// 25 servers in tens give groups of 10, 10 and 5, and the last title ends at 25, not 30. Server 21
// is the first of the third group, so that group is opened and its cell alone is marked.
TEST_F(kqServerListWndTest, TwentyFiveServersMakeThreeGroupsAndALastServerOf21OpensTheThird) {
    L().takeAsLastServer(21);
    openWith(areaOf(25));
    EXPECT_EQ(groupTitles(), (std::vector<std::string>{"S1--10", "S11--20", "S21--25"}));
    EXPECT_EQ(selectedGroups(), std::vector<int>{3});
    EXPECT_EQ(rowIds(), (std::vector<int>{21, 22, 23, 24, 25}));
    EXPECT_EQ(list().lbGroupTitle()->getString(), "S21-25");
    EXPECT_EQ(list().lbLastTitle()->getString(), getStringTable(400589));
    // The shown number is not the server id: in these test areas id 21 is shown as S121 and id 2
    // as S102.
    EXPECT_EQ(list().lbLastNum()->getString(), "S121");
    EXPECT_EQ(list().lbLastName()->getString(), "Máy 21");
    EXPECT_EQ(list().lbLastState()->getString(), getStringTable(600391));
    // The rebuilt list asks for the account's roles; the notice stays shut under the list.
    EXPECT_EQ(sentIds().back(), MSG_ID::AS_RoleInfo_Req);
    // The pointer is tested first because the notice window may not have been created at this
    // point.
    EXPECT_FALSE(scene().wndServerNotice() && scene().wndServerNotice()->isShow());
}

// For ids from 1 up the group is (id - 1) / 10 + 1 in whole numbers: 10 gives 0 + 1 = 1 and 11
// gives 1 + 1 = 2. Zero and negative ids give 0, which is no group, as groups count from 1.
TEST_F(kqServerListWndTest, TheGroupOfAServerId) {
    const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {0, 0}, {-1, 0}};
    for (auto [id, group] : cases) EXPECT_EQ(kqServerListWnd::groupOfServerId(id), group) << id;
}

TEST_F(kqServerListWndTest, AGroupCellOpensItsRowsAndAGroupBeyondTheListShowsNone) {
    L().takeAsLastServer(3);
    openWith(areaOf(25));
    // The cell's handler is called directly here; at() throws if the group has no cell, so a
    // missing cell cannot pass unnoticed.
    list().allServerList_item().at(2)->onTouchDown();
    EXPECT_EQ(selectedGroups(), std::vector<int>{2});
    EXPECT_EQ(rowIds(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(list().lbGroupTitle()->getString(), "S11-20");
    list().onSelAllServerList(4);
    EXPECT_TRUE(rowIds().empty());
    // The title runs from the group's first number to that number less one plus the rows found.
    // Group 4 starts at 31 and has none, so it reads 31 to 30; group 3 of the same list has five
    // and reads 21 to 25.
    EXPECT_EQ(list().lbGroupTitle()->getString(), "S31-30");
}

// Walks the order of choice: the last server if listed, else the area's recommended one, else
// none. Each case has its own heading text, and the opened group follows the server: 14 lies in
// group 2.
TEST_F(kqServerListWndTest, WithoutAListedLastServerTheRecommendedOneIsShown) {
    L().takeAsLastServer(99);
    openWith(areaOf(25, 14));
    EXPECT_EQ(list().lbLastTitle()->getString(), getStringTable(400590));
    EXPECT_EQ(list().lbLastNum()->getString(), "S114");
    EXPECT_EQ(selectedGroups(), std::vector<int>{2});
    // Neither listed: no server, and the labels go.
    scene().hideServerList();
    // The list is hidden and opened again so that a second answer is taken in. The last server is
    // still 99, so neither it nor the recommended 98 is found among the 25.
    openWith(areaOf(25, 98));
    EXPECT_EQ(list().lbLastTitle()->getString(), getStringTable(400591));
    EXPECT_FALSE(list().lbLastNum()->isVisible());
    EXPECT_FALSE(list().lbLastName()->isVisible());
    EXPECT_FALSE(list().lbLastState()->isVisible());
    // The group of the unlisted default (98: group 10) is opened all the same: it has no
    // cell to mark among the three and no rows.
    EXPECT_EQ(list().allServerList_item().size(), 3u);
    EXPECT_TRUE(selectedGroups().empty());
    EXPECT_TRUE(rowIds().empty());
    EXPECT_EQ(list().lbGroupTitle()->getString(), "S91-90");
}

// With no servers nothing is rebuilt, and so the role request that follows a rebuilt list is
// missing too: the area-list request stays the only message sent.
TEST_F(kqServerListWndTest, AnEmptyServerListLeavesTheWindowAsItWas) {
    openWith(areaOf(0));
    EXPECT_TRUE(list().allServerList_item().empty());
    EXPECT_TRUE(rowIds().empty());
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::AS_AreaList_Req});
}

// Covers three rows: server 2 is full and closed, server 3 is held back, server 1 is open. The
// closed state replaces the state text and greys the colour but keeps the red of the full server.
TEST_F(kqServerListWndTest, AFullServerClosedForMaintenanceIsRedGreyedAndCannotBeEntered) {
    Json area = areaOf(3);
    area["ServerList"][1]["ServerStatus"] = 3;
    area["ServerList"][1]["OnlineStatus"] = 0;
    area["ServerList"][2]["OnlineStatus"] = -1;
    L().takeAsLastServer(1);
    openWith(area);
    const auto& closed = list().rows()[1];
    EXPECT_EQ(closed.num->getString(), "S102");
    EXPECT_EQ(closed.name->getString(), "Máy 2");
    EXPECT_EQ(closed.state->getString(), getStringTable(400592));
    const engine::Color3B redGreyed = kqLoginWndKit::drawnColor({255, 0, 0}, true);
    // Makes the comparison below mean something: if greying left red as it was, plain red labels
    // would pass as greyed ones.
    EXPECT_NE(redGreyed, (engine::Color3B{255, 0, 0}));
    for (engine::Label* label : {closed.num, closed.name, closed.state}) EXPECT_EQ(label->getColor(), redGreyed);
    // Held back: greyed green with its state name; open: plain green.
    EXPECT_EQ(list().rows()[2].state->getString(), getStringTable(600391));
    EXPECT_EQ(list().rows()[2].name->getColor(), kqLoginWndKit::drawnColor({0, 255, 0}, true));
    EXPECT_EQ(list().rows()[0].name->getColor(), (engine::Color3B{0, 255, 0}));

    // Choosing it selects it; the enter button then refuses it with nothing sent.
    list().onSelCurServerList(closed.button);
    EXPECT_FALSE(list().isShow());
    EXPECT_EQ(L().selectServerId(), 2);
    EXPECT_EQ(scene().wndLogin()->serverNumText(), "S102");
    // Logged in first, so that a missing login cannot be what stops the request.
    L().markLoggedIn(1, "liubei", "tk");
    // Opening the list has already sent messages. They are dropped here so that an empty record
    // after onLogin means the enter button itself sent nothing.
    transport->sent.clear();
    scene().wndLogin()->onLogin();
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(lastBubble(), getStringTable(500000));
}

// The answer names servers 2 and 12 while group 1 is open, so only 2 is marked. It has to be kept,
// because the mark of 12 is set when group 2 is opened, with no second answer.
TEST_F(kqServerListWndTest, RoleMarksFollowTheRoleAnswer) {
    L().takeAsLastServer(1);
    openWith(areaOf(12));
    answer(MSG_ID::AS_RoleInfo_Ack, Json::parse(R"({"RoleList": [{"ServerID": 2}, {"ServerID": 12}]})"));
    std::vector<int> marked;
    for (auto& row : list().rows())
        if (row.root->isVisible() && row.roleMark->isVisible()) marked.push_back(row.button->getTag());
    EXPECT_EQ(marked, std::vector<int>{2});
    list().onSelAllServerList(2);
    // Group 2 starts at 11, so index 1 is server 12 and index 0 is server 11, which has no role.
    EXPECT_TRUE(list().rows()[1].roleMark->isVisible());
    EXPECT_FALSE(list().rows()[0].roleMark->isVisible());
}

// The same choice as by calling the handlers, but through touches, so it also fails if something
// covers the cell or the row.
TEST_F(kqServerListWndTest, TappingAGroupCellAndThenARowChoosesThatServer) {
    scene().wndAccount()->hide();
    L().takeAsLastServer(1);
    openWith(areaOf(25));
    // The spinner holds touches until the role answer is in.
    answer(MSG_ID::AS_RoleInfo_Ack, Json::parse(R"({"RoleList": []})"));
    h.tapNode(list().allServerList_item().at(2)->btnTouch());
    EXPECT_EQ(selectedGroups(), std::vector<int>{2});
    // An ASSERT, since front() on an empty vector is undefined.
    ASSERT_EQ(rowIds().size(), 10u);
    EXPECT_EQ(rowIds().front(), 11);
    // Index 2 of a group starting at 11 is server 13, shown as S113.
    h.tapNode(list().rows()[2].button);
    EXPECT_FALSE(list().isShow());
    EXPECT_EQ(L().selectServerId(), 13);
    EXPECT_EQ(scene().wndLogin()->serverNumText(), "S113");
}

// The last server and the selected one differ on purpose: were both 5, a button that did nothing
// would pass.
TEST_F(kqServerListWndTest, TheLastServerButtonSelectsTheLastServer) {
    L().takeAsLastServer(5);
    L().selectServer(9);
    openWith(areaOf(12));
    list().onLastServer();
    EXPECT_FALSE(list().isShow());
    EXPECT_EQ(L().selectServerId(), 5);
    EXPECT_EQ(scene().wndLogin()->serverNumText(), "S105");
}

// ---- the server notice ------------------------------------------------------------------

class kqServerNoticeWndTest : public logintest::LoginSceneTest {
protected:
    // Dereferences the scene's pointer, so a test has to bring the notice up before it uses this
    // or labels().
    kqServerNoticeWnd& notice() { return *scene().wndServerNotice(); }
    // Takes only the labels among the scroll container's children, in child order, so index 0 is
    // the notice's first line.
    std::vector<engine::Label*> labels() {
        std::vector<engine::Label*> out;
        for (const auto& c : notice().scrollView()->getContainer()->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(c.get())) out.push_back(l);
        return out;
    }
};

// The newline stays at the end of its piece, so joining the pieces gives the text back. An empty
// line is a piece of its own, a newline at the end adds no empty piece, and an empty text has no
// pieces.
TEST_F(kqServerNoticeWndTest, TheTextSplitsAfterEveryNewline) {
    using V = std::vector<std::string>;
    EXPECT_EQ(kqServerNoticeWnd::stringSplit("a\nb"), (V{"a\n", "b"}));
    EXPECT_EQ(kqServerNoticeWnd::stringSplit("a\nb\n"), (V{"a\n", "b\n"}));
    EXPECT_EQ(kqServerNoticeWnd::stringSplit("a\n\nb"), (V{"a\n", "\n", "b"}));
    EXPECT_EQ(kqServerNoticeWnd::stringSplit(""), V{});
}

// An opening tag needs at least one letter or digit after 0x and its closing bracket; eight digits
// are taken as well as six. What does not fit that form stays in the text unchanged.
TEST_F(kqServerNoticeWndTest, ColourTagsAreTakenOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mở [color=0xFF0000]máy mới[/color] hôm nay", "Mở máy mới hôm nay"},
        {"[color=0x00ff00ab]xanh[/color]", "xanh"},
        {"[color=0x]giữ", "[color=0x]giữ"},       // no letters or digits: not a tag
        {"[color=0xFF0000 đỏ", "[color=0xFF0000 đỏ"},  // not closed
    };
    for (auto [in, out] : cases) EXPECT_EQ(kqServerNoticeWnd::removeColorTags(in), out) << in;
}

TEST_F(kqServerNoticeWndTest, TheAreaListOpensTheNoticeWithOneLabelPerLine) {
    answerArea(areaOf(3, 1, "Chào mừng\nBảo trì lúc [color=0xFF0000]22h[/color]\n"));
    ASSERT_TRUE(scene().wndServerNotice());
    EXPECT_TRUE(notice().isShow());
    auto ls = labels();
    // The text ends in a newline, yet there are two labels and not three. As an ASSERT it also
    // keeps the indexing below in range.
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[0]->getFontSize(), 22);
    EXPECT_EQ(ls[1]->getFontSize(), 20);
    EXPECT_EQ(ls[1]->getString().find("[color"), std::string::npos);
    EXPECT_EQ(ls[0]->getContentSize().width, 620);
    EXPECT_EQ(ls[0]->getContentSize().height, 30);
    // Stacked from 10 below the detail layer's top, 5 from its left.
    const float top = notice().scrollView()->getContentSize().height;
    // 70 is the two lines of 30 plus the 10 left above them.
    EXPECT_EQ(top, 70);
    EXPECT_EQ(ls[0]->getPosition(), (engine::Vec2{5, top - 10}));
    // The second line sits one line height lower: 70 - 10 = 60 for the first, 60 - 30 = 30 for the
    // second.
    EXPECT_EQ(ls[1]->getPosition(), (engine::Vec2{5, top - 40}));
    // The enter button and the server box wait under it.
    EXPECT_FALSE(scene().wndLogin()->btnLogin()->isVisible());
}

TEST_F(kqServerNoticeWndTest, ALongLineTakesAsManyLinesAsItsWidthNeeds) {
    std::string longLine;
    for (int i = 0; i < 40; ++i) longLine += "Thông báo dài ";
    answerArea(areaOf(1, 1, longLine));
    auto ls = labels();
    ASSERT_EQ(ls.size(), 1u);
    // The text's width is divided by the label's 620 and rounded up. A text 1500 wide gives 2.42,
    // so 3 lines and a label 90 high.
    const int lines = static_cast<int>(std::ceil(ls[0]->getTxtBound(0).width / 620));
    // Without this a text that fits on one line would pass the height check and prove nothing
    // about wrapping.
    EXPECT_GT(lines, 1);
    EXPECT_EQ(ls[0]->getContentSize().height, 30.0f * lines);
}

TEST_F(kqServerNoticeWndTest, ClosingGivesTheEnterButtonBack) {
    scene().wndAccount()->hide();
    answerArea(areaOf(3));
    ASSERT_TRUE(notice().isShow());
    notice().btnOk()->sendActionsForControlEvents(engine::eventMask(engine::ControlEvent::TouchUpInside));
    EXPECT_FALSE(notice().isShow());
    EXPECT_TRUE(scene().wndLogin()->btnLogin()->isVisible());
    EXPECT_TRUE(scene().wndLogin()->serverRoot()->isVisible());
    // No area list: an empty notice.
    L().reqAreaList();
    scene().showServerNotice();
    // The first showing had labels, so this also checks that old lines are removed when the notice
    // is filled again.
    EXPECT_TRUE(labels().empty());
}

TEST_F(kqServerNoticeWndTest, ATapOutsideThePanelCloses) {
    answerArea(areaOf(3));
    ASSERT_TRUE(notice().isShow());
    // The tap on the panel comes first, while the notice is open; after the outside tap it would
    // show nothing.
    h.tap({568, 320});  // on the panel
    EXPECT_TRUE(notice().isShow());
    h.tap({20, 20});
    EXPECT_FALSE(notice().isShow());
}

}  // namespace
