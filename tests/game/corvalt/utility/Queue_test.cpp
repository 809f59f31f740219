/*
 * Checks removal, order and duplicate handling in corvalt::Queue.
 */
#include "game/corvalt/utility/Queue.h"

#include <gtest/gtest.h>

namespace {

TEST(Queue, RemovesFirstOrEveryEqualEntryKeepingTheOrder) {
  auto x = std::make_shared<int>(1);
  auto y = std::make_shared<int>(1);  // equal value, other object
  corvalt::Queue<> q;
  q.enqueue(x);
  q.enqueue(y);
  q.enqueue(x);
  // Shared pointers compare by address, so y stays although its value equals x's. Just the first x
  // goes, leaving y, x.
  q.remove(x);
  EXPECT_EQ(q.count(), 2u);
  EXPECT_EQ(*q.dequeue(), y);
  q.enqueue(x);
  q.enqueue(y);
  q.remove(x, true);
  EXPECT_EQ(q.count(), 1u);
  EXPECT_EQ(*q.dequeue(), y);
  EXPECT_FALSE(q.dequeue().has_value());
}

TEST(Queue, DuplicatesOnlyWhenAllowed) {
  corvalt::Queue<int> q;
  q.enqueue(3);
  // False drops the entry because an equal 3 is already queued.
  q.enqueue(3, false);
  EXPECT_EQ(q.count(), 1u);
  q.enqueue(3);
  EXPECT_EQ(q.count(), 2u);
  q.removeAll();
  EXPECT_EQ(q.count(), 0u);
}

}  // namespace
