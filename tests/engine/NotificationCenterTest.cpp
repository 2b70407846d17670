/*
 * Exercises the Director's notification center: delivery order, the std::any payload, changes to
 * the observer list during a post, and a throwing observer. Each test builds a Harness before it
 * takes the center from the Director. The callbacks write to locals that are compared right after
 * postNotification returns, so delivery has to be synchronous.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/NotificationCenter.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

TEST(NotificationCenter, PostsReachObserversInOrderWithTheirData) {
    engine::testing::Harness h;
    auto* nc = Director::getInstance()->getNotificationCenter();
    // The ints stay uninitialised because only their addresses are used, as observer identities.
    int a, b;
    std::vector<std::string> seen;
    nc->addObserver(&a, "Event_X", [&](const std::any& d) { seen.push_back("a" + std::to_string(std::any_cast<int>(d))); });
    nc->addObserver(&b, "Event_X", [&](const std::any& d) { seen.push_back("b" + std::to_string(std::any_cast<int>(d))); });
    nc->addObserver(&b, "Event_Y", [&](const std::any&) { seen.push_back("y"); });
    nc->postNotification("Event_X", 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"a4", "b4"}));
    // The count is of registrations, not observers: &b holds one for Event_X and one for Event_Y.
    EXPECT_EQ(nc->removeAllObservers(&b), 2);
    nc->postNotification("Event_Y");
    EXPECT_EQ(seen.size(), 2u);
}

TEST(NotificationCenter, ObserversMayChangeTheListAndPostInsideTheirCall) {
    engine::testing::Harness h;
    auto* nc = Director::getInstance()->getNotificationCenter();
    int a, b, c;
    std::vector<std::string> seen;
    nc->addObserver(&a, "E", [&](const std::any&) {
        seen.push_back("a");
        nc->removeObserver(&b, "E");                                        // not called in this post
        nc->addObserver(&c, "E", [&](const std::any&) { seen.push_back("c"); });  // from the next post
        // The nested post finishes before this callback returns, so "inner" follows "a" directly.
        nc->postNotification("Inner");
    });
    nc->addObserver(&b, "E", [&](const std::any&) { seen.push_back("b"); });
    nc->addObserver(&a, "Inner", [&](const std::any&) { seen.push_back("inner"); });
    nc->postNotification("E");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "inner"}));
    seen.clear();
    // Were a still registered for "E", the second post would log "a" and add c again.
    nc->removeObserver(&a, "E");
    nc->postNotification("E");
    EXPECT_EQ(seen, (std::vector<std::string>{"c"}));
}

TEST(NotificationCenter, AFailingObserverIsReportedByItsNotificationAndTheNextStillHearsIt) {
    engine::testing::Harness h;
    auto* nc = Director::getInstance()->getNotificationCenter();
    std::vector<std::string> where;
    engine::setErrorTrap([&](const std::string& w, std::exception_ptr) { where.push_back(w); });
    int a, b;
    bool heard = false;
    nc->addObserver(&a, "Event_Hero_Refresh", [](const std::any&) { throw std::runtime_error("bad hero"); });
    nc->addObserver(&b, "Event_Hero_Refresh", [&](const std::any&) { heard = true; });
    nc->postNotification("Event_Hero_Refresh");
    // The trap holds a reference to the local where, so it must be gone before the test returns.
    engine::setErrorTrap(nullptr);
    EXPECT_EQ(where, (std::vector<std::string>{"an observer of \"Event_Hero_Refresh\""}));
    EXPECT_TRUE(heard);
}
