/*
 * Exercises the event bus inside a real World, with components as listeners. A listener is an
 * (object, handler) pair registered under one event type. PushEventMsg only queues; each
 * DispatchEventMsg takes a single message off the front and calls the listeners its type has at
 * that moment, so the tests count dispatches as carefully as pushes. The later tests cover what
 * happens when the listener list, the queue or a listening component changes between or during
 * those steps.
 */
#include "core/event_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace {

using namespace game;

// Listeners are engine objects, held by handle: components on objects of the test's world.
struct Screen : platform::Component {
    std::vector<GameEventType> seen;
    void OnMsg(const EventMsg& m) { seen.push_back(m._evtType); }
    // Does the same as OnMsg; it exists so that one object can offer two different handlers to
    // bind.
    void OnOther(const EventMsg& m) { seen.push_back(m._evtType); }
};

class EventHandlerTest : public ::testing::Test {
  protected:
    // Puts each component on an object of its own. The reference is good only until that object is
    // destroyed.
    template <class C>
    C& Make(const char* name = "listener") {
        return *world.CreateObject(name)->AddComponent<C>();
    }
    // Must stay declared before bus, whose initializer creates an object in it; members are
    // initialized in declaration order.
    platform::World world;
    EventHandler* bus = world.CreateObject("bus")->AddComponent<EventHandler>();
};

TEST_F(EventHandlerTest, OneMessagePerDispatchInPushOrder) {
    Screen& s = Make<Screen>();
    // Registered in the opposite order to the pushes below, so the result can only come from push
    // order.
    bus->RegisterEventListener(GameEventType::UpdateUi, EventListener::Bind(&s, &Screen::OnMsg));
    bus->RegisterEventListener(GameEventType::UnlockRace, EventListener::Bind(&s, &Screen::OnMsg));
    bus->PushEventMsg(EventMsg(GameEventType::UnlockRace, 0, 0));
    bus->PushEventMsg(EventMsg(GameEventType::UpdateUi, 0, 0));
    EXPECT_TRUE(s.seen.empty()) << "pushing never delivers";
    bus->DispatchEventMsg();
    EXPECT_EQ(s.seen, (std::vector{GameEventType::UnlockRace}));
    bus->DispatchEventMsg();
    EXPECT_EQ(s.seen, (std::vector{GameEventType::UnlockRace, GameEventType::UpdateUi}));
    // The queue is empty by now, and a dispatch on an empty queue does nothing.
    bus->DispatchEventMsg();
    EXPECT_EQ(s.seen.size(), 2u);
}

TEST_F(EventHandlerTest, MessageWithoutListenerIsConsumedAndLost) {
    Screen& s = Make<Screen>();
    bus->PushEventMsg(EventMsg(GameEventType::UpdateUi, 0, 0));
    // The message is used up here although nobody hears it; it does not wait for the listener
    // registered next.
    bus->DispatchEventMsg();
    bus->RegisterEventListener(GameEventType::UpdateUi, EventListener::Bind(&s, &Screen::OnMsg));
    bus->DispatchEventMsg();
    EXPECT_TRUE(s.seen.empty());
    EXPECT_EQ(bus->queuedCount(), 0u);
}

TEST_F(EventHandlerTest, FreshCallbackUnregistersAndDoubleRegistrationCallsTwice) {
    Screen& s = Make<Screen>();
    auto type = GameEventType::UpdateUi;
    bus->RegisterEventListener(type, EventListener::Bind(&s, &Screen::OnMsg));
    // The same pair is not merged with the first, so one message is delivered twice: two calls
    // here, then one more after a single removal, three in all.
    bus->RegisterEventListener(type, EventListener::Bind(&s, &Screen::OnMsg));
    bus->PushEventMsg(EventMsg(type, 0, 0));
    bus->DispatchEventMsg();
    EXPECT_EQ(s.seen.size(), 2u);
    // A freshly built value of the same (object, handler) removes one registration.
    bus->UnregisterEventListener(type, EventListener::Bind(&s, &Screen::OnMsg));
    bus->PushEventMsg(EventMsg(type, 0, 0));
    bus->DispatchEventMsg();
    EXPECT_EQ(s.seen.size(), 3u);
    // Another handler of the same object, or another object, is a different listener.
    Screen& other = Make<Screen>();
    // Neither of these two matches the registration that is left, as both the object and the
    // handler have to agree, and removing an unknown listener is harmless.
    bus->UnregisterEventListener(type, EventListener::Bind(&s, &Screen::OnOther));
    bus->UnregisterEventListener(type, EventListener::Bind(&other, &Screen::OnMsg));
    EXPECT_TRUE(bus->HasListeners(type));
    bus->UnregisterEventListener(type, EventListener::Bind(&s, &Screen::OnMsg));
    EXPECT_FALSE(bus->HasListeners(type)) << "the entry goes with its last listener";
}

// Changes the bus from inside its own call: it removes itself from the list being walked and adds
// to the queue being emptied.
struct SelfRemover : platform::Component {
    EventHandler* bus = nullptr;
    int calls = 0;
    void OnMsg(const EventMsg&) {
        ++calls;
        bus->UnregisterEventListener(GameEventType::UpdateUi,
                                     EventListener::Bind(this, &SelfRemover::OnMsg));
        bus->PushEventMsg(EventMsg(GameEventType::UpdateUi, 0, 0));
    }
};

TEST_F(EventHandlerTest, ListenersMayUnregisterAndPushWhileDispatching) {
    SelfRemover& a = Make<SelfRemover>();
    SelfRemover& b = Make<SelfRemover>();
    a.bus = b.bus = bus;
    bus->RegisterEventListener(GameEventType::UpdateUi,
                               EventListener::Bind(&a, &SelfRemover::OnMsg));
    bus->RegisterEventListener(GameEventType::UpdateUi,
                               EventListener::Bind(&b, &SelfRemover::OnMsg));
    bus->PushEventMsg(EventMsg(GameEventType::UpdateUi, 0, 0));
    // a removes itself and pushes, then b is still called and does the same: one call each and two
    // messages queued.
    bus->DispatchEventMsg();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1) << "the call list of a message is fixed when its dispatch begins";
    EXPECT_EQ(bus->queuedCount(), 2u);
    // Takes one of the two queued messages and finds no listener, so the total stays at two calls.
    bus->DispatchEventMsg();
    EXPECT_EQ(a.calls + b.calls, 2);
}

TEST_F(EventHandlerTest, ClearDropsListenersAndQueuedMessages) {
    Screen& s = Make<Screen>();
    bus->RegisterEventListener(GameEventType::UpdateUi, EventListener::Bind(&s, &Screen::OnMsg));
    for (int i = 0; i < 40; ++i) bus->PushEventMsg(EventMsg(GameEventType::UpdateUi, 0, 0));
    bus->Clear();
    bus->RegisterEventListener(GameEventType::UpdateUi, EventListener::Bind(&s, &Screen::OnMsg));
    // Any message that outlived the clear would be at the front of the queue now, so one dispatch
    // is enough to show it.
    bus->DispatchEventMsg();
    EXPECT_TRUE(s.seen.empty())
        << "a message pushed before the clear never reaches the new listeners";
}

TEST_F(EventHandlerTest, ParameterTableIsSharedNotCopied) {
    auto rankings = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2, -1});
    // Values are boxed under a name with their exact type; the list goes in as a shared_ptr, so
    // the table holds a share of it and not a copy.
    auto params = std::make_shared<EventParams>();
    (*params)["rankings"] = rankings;
    (*params)["myPrice"] = 12.5;
    struct Keeper : platform::Component {
        std::shared_ptr<std::vector<int32_t>> kept;
        double price = 0;
        void OnMsg(const EventMsg& m) {
            // Param gives a pointer that is null when the asked type is not the stored one. The
            // two dereferences rely on the table filled in above, and the type has to be named
            // exactly, shared_ptr included.
            kept = *m.Param<std::shared_ptr<std::vector<int32_t>>>("rankings");
            price = *m.Param<double>("myPrice");
            EXPECT_EQ(m.Param<int>("myPrice"), nullptr) << "a boxed double does not unbox as int";
        }
    };
    Keeper& k = Make<Keeper>();
    bus->RegisterEventListener(GameEventType::ShowRankPopup,
                               EventListener::Bind(&k, &Keeper::OnMsg));
    bus->PushEventMsg(EventMsg(GameEventType::ShowRankPopup, params, 0, 0));
    bus->DispatchEventMsg();
    // Done after delivery on purpose: the kept list grows from two entries to three only if sender
    // and listener hold the same vector.
    rankings->push_back(0);
    ASSERT_TRUE(k.kept);
    EXPECT_EQ(k.kept->size(), 3u) << "the listener sees the sender's own list";
    EXPECT_EQ(k.price, 12.5);
}

// A listener whose component is gone is never called, and the bus drops it at the next message
// of its kind, although nobody unregistered it; a live one beside it is still called.
TEST_F(EventHandlerTest, AListenerWhoseComponentIsGoneIsNeverCalledAndIsDropped) {
    Screen& gone = Make<Screen>("gone");
    Screen& stays = Make<Screen>("stays");
    bus->RegisterEventListener(GameEventType::UpdateUi, EventListener::Bind(&gone, &Screen::OnMsg));
    bus->RegisterEventListener(GameEventType::UpdateUi,
                               EventListener::Bind(&stays, &Screen::OnMsg));
    // Bound while the component is still there, to keep a listener outside the bus that can be
    // questioned after the object is gone.
    const EventListener stale = EventListener::Bind(&gone, &Screen::OnMsg);
    // Frees the component at once, without waiting for a step, so gone dangles from here on and
    // must not be touched.
    world.DestroyImmediate(&gone.sceneObject());
    EXPECT_FALSE(stale.alive());
    bus->PushEventMsg(EventMsg(GameEventType::UpdateUi, 0, 0));
    bus->DispatchEventMsg();  // a call to the freed component would be a use after free (ASan)
    EXPECT_EQ(stays.seen, std::vector<GameEventType>{GameEventType::UpdateUi});
    // The dead entry went: unregistering the live one empties the kind, so a message finds no one.
    bus->UnregisterEventListener(GameEventType::UpdateUi,
                                 EventListener::Bind(&stays, &Screen::OnMsg));
    bus->PushEventMsg(EventMsg(GameEventType::UpdateUi, 0, 0));
    bus->DispatchEventMsg();
    EXPECT_EQ(stays.seen.size(), 1u);
    // Calling a listener reports whether its component was there to be called, so a dead one can
    // be noticed without a separate alive() check.
    EXPECT_FALSE(stale(EventMsg(GameEventType::UpdateUi, 0, 0)))
        << "a stale listener answers that it is gone";
}

}  // namespace
