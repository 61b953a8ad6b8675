/*
 * Checks a signal's listener list while it changes, above all from inside a dispatch. Listeners
 * append to the recorder's log, so one string shows who ran, in what order and with which value. A
 * Lifetime or an Owner ties a listener to something that can end, after which it must not run.
 */
#include "base/Signal.h"

#include "support/Testing.h"

namespace tavio {
namespace {

struct Recorder : Owner {
    void first(int value) { log += QString("first%1 ").arg(value); }
    void second() { log += "second "; }

    QString log;
};

struct SignalTest : testing::Test {
    Lifetime test;
    Signal<int> signal;
    Recorder recorder;
};

TEST_F(SignalTest, RunsTheNewestListenerFirstAndKeepsOneRegistrationOfEach)
{
    signal.add(&recorder, &Recorder::first);
    signal.add(&recorder, &Recorder::second);
    // Adding first again neither moves nor doubles it; had it moved, it would run before second.
    signal.add(&recorder, &Recorder::first);
    signal.dispatch(1);
    EXPECT_EQ(recorder.log, "second first1 ");

    EXPECT_THROW(signal.addOnce(&recorder, &Recorder::first), std::logic_error);
    EXPECT_TRUE(signal.remove(&recorder, &Recorder::first));
    EXPECT_FALSE(signal.remove(&recorder, &Recorder::first));
    EXPECT_EQ(signal.listenerCount(), 1);
}

TEST_F(SignalTest, DispatchGoesOverTheListenersItBeganWith)
{
    signal.add(&recorder, &Recorder::first);
    // As the newest, this listener runs before first, yet first still runs in this dispatch and
    // second waits for the next.
    signal.addOnce(test, [&] {
        signal.removeAll();
        signal.add(&recorder, &Recorder::second);
    });
    signal.dispatch(1);
    signal.dispatch(2);
    EXPECT_EQ(recorder.log, "first1 second ");
}

TEST_F(SignalTest, OneShotListenerRunsOnceEvenInANestedDispatch)
{
    signal.addOnce(&recorder, &Recorder::first);
    // This runs first and dispatches 2, which spends the recorder's listener, so the outer
    // dispatch of 1 finds it gone.
    signal.addOnce(test, [&] { signal.dispatch(2); });
    signal.dispatch(1);
    EXPECT_EQ(recorder.log, "first2 ");
    EXPECT_EQ(signal.listenerCount(), 0);
}

TEST_F(SignalTest, ListenerNeverRunsOnceItsOwnerIsGone)
{
    auto doomed = std::make_unique<Recorder>();
    Lifetime renewed;
    signal.add(doomed.get(), &Recorder::first);
    signal.add(renewed, [] { FAIL(); });
    // Runs first and ends both other owners, so their listeners are skipped although the dispatch
    // had begun with them.
    signal.add(test, [&] {
        doomed.reset();
        renewed.renew();
    });
    signal.dispatch(1);
    EXPECT_EQ(signal.listenerCount(), 1);

    test.end();
    signal.add(test, [] { FAIL(); });
    signal.add(renewed, [&] { recorder.second(); });
    signal.dispatch(2);
    EXPECT_EQ(recorder.log, "second ");
}

TEST_F(SignalTest, SurvivesBeingDestroyedByAListener)
{
    auto doomed = std::make_unique<Signal<int>>();
    doomed->add(&recorder, &Recorder::first);
    // The remaining listener is still called with 7 after the signal itself has been destroyed.
    doomed->add(test, [&] { doomed.reset(); });
    doomed->dispatch(7);
    EXPECT_EQ(recorder.log, "first7 ");
}

TEST_F(SignalTest, ForwardsAndHandlesHaveAnIdentity)
{
    Signal<int> source;
    source.add(signal);
    source.add(signal);
    // A lambda cannot be named again for removal, so the handle identifies it.
    const ListenerId handle = signal.add(test, [&](int value) { recorder.first(value); });
    source.dispatch(1);

    EXPECT_TRUE(source.remove(signal));
    source.dispatch(2);
    EXPECT_TRUE(signal.remove(handle));
    signal.dispatch(3);
    EXPECT_EQ(recorder.log, "first1 ");
}

} // namespace
} // namespace tavio
