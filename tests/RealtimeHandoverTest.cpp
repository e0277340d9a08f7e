/*
 * Checks the passing of heap objects from a producer thread to a consumer that must never free
 * one. An offer waits until takeOver swaps it into the consumer's pointer; the object replaced is
 * kept until the producer calls freeRetired or offers again. The first test walks through these
 * steps on one thread by counting live instances, the second runs both sides at once.
 */
#include "engine/rt/QvRealtimeHandover.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
/** Counts the live instances and notes a release on the consumer's thread. */
struct Tracked
{
    struct Counts
    {
        std::atomic<int> alive { 0 };
        std::atomic<int> freedOnConsumer { 0 };
        // The default id matches no running thread, so releases aren't counted against the
        // consumer until it has registered itself.
        std::atomic<std::thread::id> consumer {};
    };

    Tracked (int idToUse, Counts& countsToUse) : id (idToUse), counts (countsToUse) { ++counts.alive; }

    ~Tracked()
    {
        --counts.alive;

        if (std::this_thread::get_id() == counts.consumer.load())
            ++counts.freedOnConsumer;
    }

    int id;
    // A reference, so the Counts object has to outlive every Tracked made with it.
    Counts& counts;
};
} // namespace

TEST (RealtimeHandover, TheConsumerTakesTheNewestOfferAndTheProducerFreesTheRest)
{
    Tracked::Counts counts;
    // Declared outside the inner scope, so the object taken last outlives the hand-over.
    std::unique_ptr<Tracked> current;

    {
        QvRealtimeHandover<Tracked> handover;
        EXPECT_FALSE (handover.takeOver (current)) << "nothing offered";

        handover.offer (std::make_unique<Tracked> (1, counts));
        handover.offer (std::make_unique<Tracked> (2, counts));
        EXPECT_EQ (counts.alive, 1) << "an offer not yet taken is freed when a newer one comes";

        ASSERT_TRUE (handover.takeOver (current));
        EXPECT_EQ (current->id, 2);
        EXPECT_FALSE (handover.isOfferWaiting());
        EXPECT_FALSE (handover.takeOver (current)) << "each offer is taken once";

        handover.offer (std::make_unique<Tracked> (3, counts));
        ASSERT_TRUE (handover.takeOver (current));
        EXPECT_EQ (current->id, 3);
        EXPECT_EQ (counts.alive, 2) << "the one let go of waits for the producer";

        handover.freeRetired();
        EXPECT_EQ (counts.alive, 1);

        // An offer frees the one let go of first; the one left waiting goes with the hand-over.
        handover.offer (std::make_unique<Tracked> (4, counts));
        ASSERT_TRUE (handover.takeOver (current));
        EXPECT_EQ (counts.alive, 2);
        // Object 3 is freed and 5 starts to wait, which leaves 4 and 5 alive. The end of the scope
        // frees 5.
        handover.offer (std::make_unique<Tracked> (5, counts));
        EXPECT_EQ (counts.alive, 2);
    }

    EXPECT_EQ (counts.alive, 1);
    EXPECT_EQ (current->id, 4);
}

TEST (RealtimeHandover, UnderContentionNothingIsFreedOnTheConsumerOrLost)
{
    constexpr int numOffers = 3000;
    Tracked::Counts counts;
    std::atomic<bool> producing { true };
    std::atomic<int> taken { 0 }, lastTaken { 0 };

    {
        QvRealtimeHandover<Tracked> handover;
        std::unique_ptr<Tracked> current;

        std::thread consumer ([&]
        {
            counts.consumer = std::this_thread::get_id();

            // Each take must be newer than the one before: offers are taken in order, never twice.
            while (producing.load() || handover.isOfferWaiting())
            {
                if (handover.takeOver (current))
                {
                    // Gaps are fine, as overtaken offers are dropped: 5 may be followed by 9. An
                    // id that is equal or lower sets -1, and neither branch can change that
                    // afterwards, so one failure stays visible to the end.
                    if (current->id <= lastTaken.load())
                        lastTaken = -1;
                    else if (lastTaken.load() >= 0)
                        lastTaken = current->id;

                    ++taken;
                }
            }

            counts.consumer = std::thread::id();
        });

        for (int id = 1; id <= numOffers; ++id)
        {
            handover.offer (std::make_unique<Tracked> (id, counts));

            // Retired objects are freed by explicit calls as well as by the offers themselves, so
            // both ways meet the consumer.
            if (id % 7 == 0)
                handover.freeRetired();
        }

        // The consumer may be waiting for the last one it let go of to be freed.
        while (handover.isOfferWaiting())
            handover.freeRetired();

        // Cleared once nothing is waiting. Earlier, the consumer could loop on an offer it can't
        // take while this thread sits in join and frees nothing.
        producing = false;
        consumer.join();

        EXPECT_GT (taken.load(), 0);
        // Nothing newer replaces the last offer, so it must arrive, however many before it were
        // skipped.
        EXPECT_EQ (lastTaken.load(), numOffers) << "-1: an offer was taken out of order or twice";
        ASSERT_NE (current, nullptr);
        EXPECT_EQ (current->id, numOffers);
    }

    // Checked after the scope, when the hand-over and the last object have been destroyed too.
    EXPECT_EQ (counts.freedOnConsumer.load(), 0);
}
