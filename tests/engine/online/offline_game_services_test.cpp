// The offline game services' start-up-complete notification.

#include <gtest/gtest.h>

#include "engine/online/offline_game_services.h"
#include "platform/game_services.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

TEST(OfflineGameServices, StartUpCompletesInTheNextFrameForTheListenersStillConnected) {
    testing::TestEngine t;
    GameServices& services = t.engine().gameServices();
    int kept = 0;
    int dropped = 0;
    Connection keptConnection = services.startupCompleted().connect([&] { ++kept; });
    Connection droppedConnection = services.startupCompleted().connect([&] { ++dropped; });

    services.start(GameServicesStart{});
    EXPECT_EQ(kept, 0) << "start-up completes on the main thread, in the next frame";
    // Assigning an empty handle disconnects the second listener after start() has returned but
    // before the frame that raises the signal. Its count must stay 0: who hears the notification
    // is settled when it is raised, not when start() is called.
    droppedConnection = {};
    t.frame();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
    t.frame();
    EXPECT_EQ(kept, 1) << "once for each start";
}

}  // namespace
}  // namespace orbivore
