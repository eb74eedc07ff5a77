// Tests of the engine's log buffer, its sink and threads, and of the seedable random range.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace eng {
namespace {

// --- Log ---

class LogTest : public ::testing::Test {
protected:
  void SetUp() override { Log::SetEcho(false); }
  // Runs even when an assertion leaves a test early. The sinks here refer to a test's local
  // variables and must not outlive them, and the echo setting is shared by the whole process.
  void TearDown() override {
    Log::SetSink({});
    Log::SetEcho(true);
  }
};

TEST_F(LogTest, LinesKeepLevelTextAndOrder) {
  // The log may hold lines from earlier tests, so positions are taken relative to the count at the
  // start.
  size_t from = Log::Count();
  Log::Debug("first");
  Log::Warning("second");
  Log::Error("third; with 'quotes'");

  ASSERT_EQ(Log::Count(), from + 3);
  std::vector<LogLine> lines = Log::Lines();
  // Guards the step back by three below, which would wrap on a shorter list.
  ASSERT_GE(lines.size(), 3u);
  const LogLine* last = &lines[lines.size() - 3];
  EXPECT_EQ(last[0].level, LogLevel::Debug);
  EXPECT_EQ(last[0].text, "first");
  EXPECT_EQ(last[1].level, LogLevel::Warning);
  EXPECT_EQ(last[1].text, "second");
  EXPECT_EQ(last[2].level, LogLevel::Error);
  EXPECT_EQ(last[2].text, "third; with 'quotes'");
}

TEST_F(LogTest, ContainsLooksOnlyAtOrAfterTheIndex) {
  Log::Debug("marker-before");
  size_t from = Log::Count();
  Log::Debug("marker-after");

  EXPECT_TRUE(Log::Contains("marker-before"));
  EXPECT_FALSE(Log::Contains("marker-before", from));
  EXPECT_TRUE(Log::Contains("marker-after", from));
  EXPECT_TRUE(Log::Contains("after", from));
  // "marker-after" has the index from itself, so a search starting one later finds nothing.
  EXPECT_FALSE(Log::Contains("marker-after", from + 1));
}

TEST_F(LogTest, ClearEmptiesTheBuffer) {
  Log::Warning("to be cleared");
  Log::Clear();
  // Clearing also sets the count back to 0, so an index noted before it no longer marks the same
  // place.
  EXPECT_EQ(Log::Count(), 0u);
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_FALSE(Log::Contains("to be cleared"));
}

TEST_F(LogTest, SinkGetsEveryLineUntilRemoved) {
  std::vector<LogLine> seen;
  Log::SetSink([&](const LogLine& line) { seen.push_back(line); });
  Log::Debug("one");
  Log::Error("two");
  Log::SetSink({});
  // Logged after the sink is gone: it must not reach seen.
  Log::Debug("three");

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "one");
  EXPECT_EQ(seen[1].level, LogLevel::Error);
  EXPECT_EQ(seen[1].text, "two");
}

// A sink that was called for its own line would call itself without end. Both lines are still
// stored, hence the count of two against one call.
TEST_F(LogTest, SinkThatLogsDoesNotReceiveItsOwnLine) {
  int calls = 0;
  Log::SetSink([&](const LogLine&) {
    ++calls;
    Log::Debug("from the sink");
  });
  size_t from = Log::Count();
  Log::Debug("outer");

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Log::Count(), from + 2);
  EXPECT_TRUE(Log::Contains("from the sink", from));
}

TEST_F(LogTest, ThreadsLoseNoLinesAndKeepTheirOwnOrder) {
  constexpr int THREADS = 8;
  constexpr int PER_THREAD = 2000;
  // Starts the count at 0 so that the total below is exact. The order check also needs all 8 *
  // 2000 = 16000 lines to fit in the buffer, since it expects each thread's first index to be 0.
  Log::Clear();
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < PER_THREAD; ++i) Log::Debug(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  for (std::thread& thread : threads) thread.join();

  ASSERT_EQ(Log::Count(), size_t{THREADS * PER_THREAD});
  std::map<int, int> next;
  for (const LogLine& line : Log::Lines()) {
    size_t colon = line.text.find(':');
    ASSERT_NE(colon, std::string::npos) << line.text;
    int thread = std::stoi(line.text.substr(0, colon));
    int index = std::stoi(line.text.substr(colon + 1));
    // Lines of different threads may mix freely; only the order within one thread is fixed. A
    // thread not seen yet starts at 0, the map's default.
    EXPECT_EQ(index, next[thread]) << "thread " << thread;
    // Set from the index found and not just raised by one, so a single lost line gives one failure
    // and not one for every line after it.
    next[thread] = index + 1;
  }
  for (int t = 0; t < THREADS; ++t) EXPECT_EQ(next[t], PER_THREAD);
}

TEST_F(LogTest, FullBufferDropsTheOldestAndIndicesStayValid) {
  Log::Clear();
  constexpr size_t EXTRA = 5;
  for (size_t i = 0; i < Log::MAX_LINES + EXTRA; ++i) Log::Debug("line " + std::to_string(i));

  std::vector<LogLine> lines = Log::Lines();
  ASSERT_EQ(lines.size(), Log::MAX_LINES);
  EXPECT_EQ(lines.front().text, "line " + std::to_string(EXTRA));
  EXPECT_EQ(Log::Count(), Log::MAX_LINES + EXTRA);

  // This index is larger than the number of lines kept, so the search has to allow for the dropped
  // ones to find the next line.
  size_t from = Log::Count();
  EXPECT_FALSE(Log::Contains("newest", from));
  Log::Error("newest");
  EXPECT_TRUE(Log::Contains("newest", from));
  // The search matches parts of lines, but no other number starts with 0, so only the dropped line
  // could match.
  EXPECT_FALSE(Log::Contains("line 0"));
  Log::Clear();
}

// --- Random ---

TEST(RandomTest, EmptyOrReversedIntRangeGivesMin) {
  struct Case {
    int min, max;
  };
  // The last pair is reversed across the whole int range, where max - min would overflow an int.
  const Case cases[] = {{5, 5}, {0, 0}, {-3, -3}, {5, 3}, {INT_MAX, INT_MIN}};
  for (const Case& c : cases) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, IntRangeExcludesMaxAndReachesEveryValue) {
  struct Case {
    int min, max;
  };
  // The ranges at both ends of int catch an overflow in the sum. None is wider than 7 values, so
  // 2000 draws reach each one practically for certain, and the fixed seed keeps the outcome
  // repeatable.
  const Case cases[] = {{0, 1}, {0, 2}, {0, 3}, {-2, 3}, {10, 17}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
  Random::Seed(12345);
  for (const Case& c : cases) {
    std::map<int, int> counts;
    for (int i = 0; i < 2000; ++i) {
      int r = Random::Range(c.min, c.max);
      ASSERT_GE(r, c.min);
      ASSERT_LT(r, c.max);
      ++counts[r];
    }
    EXPECT_EQ(counts.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, FullIntRangeStaysInside) {
  Random::Seed(7);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width, 2^32 - 1, does not fit an int. Seeing both signs shows that the range was not cut
    // down to one half.
    int r = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(r, INT_MAX);
    negative = negative || r < 0;
    positive = positive || r > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
  Random::Seed(99);
  constexpr int DRAWS = 60000;
  int counts[6] = {};
  for (int i = 0; i < DRAWS; ++i) ++counts[Random::Range(0, 6)];
  for (int count : counts) {
    // Each value is expected 10000 times and may be off by a tenth, so between 9000 and 11000.
    // Chance alone strays by about 91, far inside that.
    EXPECT_GT(count, DRAWS / 6 * 9 / 10);
    EXPECT_LT(count, DRAWS / 6 * 11 / 10);
  }
}

TEST(RandomTest, FloatRangeAndValueStayWithinTheirEnds) {
  struct Case {
    float min, max;
  };
  // Unlike the int range, the float range may return its upper end, and reversed ends are allowed:
  // {3, -1} draws between -1 and 3. {2, 2} can only give 2.
  const Case cases[] = {{0.0f, 1.0f}, {1.5f, 2.5f}, {-1e6f, 1e-6f}, {2.0f, 2.0f}, {3.0f, -1.0f}};
  Random::Seed(2024);
  for (const Case& c : cases) {
    float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // Both start at the opposite end, so the first draw replaces them.
    float smallest = hi, largest = lo;
    for (int i = 0; i < 2000; ++i) {
      float r = Random::Range(c.min, c.max);
      ASSERT_GE(r, lo);
      ASSERT_LE(r, hi);
      smallest = std::min(smallest, r);
      largest = std::max(largest, r);
    }
    // The draws spread over the range rather than sticking to one end.
    EXPECT_LE(smallest, lo + (hi - lo) * 0.05f);
    EXPECT_GE(largest, hi - (hi - lo) * 0.05f);
  }
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  // Mixes the three kinds of draw, so the test also shows that they all follow from the one seed.
  // A double holds every int and float exactly, which makes comparing for equality sound.
  auto draw = [] {
    std::vector<double> out;
    for (int i = 0; i < 200; ++i) {
      out.push_back(Random::Range(0, 1000));
      out.push_back(Random::Range(-1.0f, 1.0f));
      out.push_back(Random::Value());
    }
    return out;
  };
  Random::Seed(42);
  std::vector<double> first = draw();
  Random::Seed(42);
  std::vector<double> second = draw();
  Random::Seed(43);
  std::vector<double> other = draw();

  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace eng
