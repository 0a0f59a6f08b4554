#include <gtest/gtest.h>

#include <memory>

#include "engine/core/left_to_exit.h"

namespace orbivore {
namespace {

struct Counted {
    explicit Counted(int& freed) : freed(freed) {}
    ~Counted() { ++freed; }
    int& freed;
};

// A few blocks are kept for the exit; past them, what is handed over comes back, so that a
// process that runs many games (the tests do) frees them as before.
TEST(LeftToExit, PastItsFewPlacesWhatIsHandedOverComesBack) {
    int freed = 0;
    int handedBack = 0;
    for (int i = 0; i < 17; ++i)
        if (engine::leaveToExit(std::make_unique<Counted>(freed))) ++handedBack;
    EXPECT_GE(handedBack, 1) << "more were handed over than there are places";
    EXPECT_EQ(freed, handedBack) << "only what came back is freed";
    std::unique_ptr<Counted> back = engine::leaveToExit(std::make_unique<Counted>(freed));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(freed, handedBack) << "handed back whole, not freed";
    EXPECT_EQ(engine::leaveToExit(std::unique_ptr<Counted>()), nullptr);
}

}  // namespace
}  // namespace orbivore
