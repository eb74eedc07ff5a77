// The analytics stand-in: the dependency check answers on the main thread in a later frame, and the collection
// switch decides whether events reach the file.
#include <fstream>
#include <thread>

#include "clients/Analytics.h"
#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

class AnalyticsTest : public GameFixture {
public:
  void TearDown() override {
    analytics::Analytics::SetAnalyticsCollectionEnabled(true);
    GameFixture::TearDown();
  }
  int Lines() {
    std::ifstream in(analytics::Analytics::EventFile());
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }
};

TEST_F(AnalyticsTest, DependencyCheckAnswersOnTheMainThreadLater) {
  bool answered = false, onMain = false;
  auto mainThread = std::this_thread::get_id();
  analytics::Analytics::CheckAndFixDependencies([&](analytics::DependencyStatus s) {
    answered = s == analytics::DependencyStatus::Available;
    onMain = std::this_thread::get_id() == mainThread;
  });
  EXPECT_FALSE(answered);
  h.Frames(2);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(onMain);
}

TEST_F(AnalyticsTest, CollectionSwitchDecidesWhetherLevelStartsAreWritten) {
  analytics::Analytics::SetAnalyticsCollectionEnabled(false);
  OpenMode(5);
  EXPECT_EQ(Lines(), 0);
  analytics::Analytics::SetAnalyticsCollectionEnabled(true);
  OpenMode(5);
  OpenMode(4);
  EXPECT_EQ(Lines(), 2);
}

}  // namespace
}  // namespace frame_test
