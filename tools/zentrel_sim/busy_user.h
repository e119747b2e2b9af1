#pragma once
// BusyUser: the disturbances of a player's busy desktop during a zentrel-sim run, one at a time
// at random moments of virtual time (seeded): a window titled like one of the game's popups,
// Zentrel's own window or another program's over the grid, the user pressing and clicking the
// mouse elsewhere, switching to another window, zooming the page, moving or resizing the
// browser, a popup moved over the anchor, the game window closed and opened again, another
// program's window of a browser's class in front, the browser showing another tab, run as
// administrator or moved onto another monitor, a see-through overlay over the screen, and the
// workstation locked. It acts on the desktop as a user would and leaves the table's rules
// alone; the run counts what it did.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/location_state.h"
#include "platform/sim/sim_desktop.h"
#include "practice/random.h"
#include "practice/sim_host.h"
#include "tools/zentrel_sim/sim_options.h"
#include "tools/zentrel_sim/sim_run.h"

namespace zentrel_sim {

class BusyUser {
public:
    // What the user's world looks like to it: the table (a new one after a reopening),
    // Zentrel's window, and the run's way to close the table and open a new one.
    struct World {
        std::function<practice::SimPracticeTable*()> table;
        platform::WindowHandle dialog = platform::kNoWindow;
        std::function<void()> reopenTable;
        // The game window was minimised or restored: auto-play ends while it is down, and the
        // user switches it on again.
        std::function<void()> gameWindowHidden;
        // Whether Zentrel plays now (its AutoPlay button shows it).
        std::function<bool()> autoPlayOn;
        // Where Zentrel's reader has located the game (the user aims at what Zentrel reads).
        std::function<const game::GameLocationState&()> zentrelSees;
    };

    // `kinds`: the disturbances to pick from, each as often; empty for all at their shares.
    BusyUser(platform::sim::SimDesktop& desktop, World world, std::uint64_t seed,
             std::vector<BusyKind> kinds, Disturbances& counts);
    BusyUser(const BusyUser&) = delete;
    BusyUser& operator=(const BusyUser&) = delete;

    // Once per slice of the run: ends the disturbance whose time is up and starts the next one
    // when its moment comes; moves every new popup of the table over the anchor now and then.
    void Step(std::uint64_t now);
    // What it is doing now, for the run's notes.
    const std::string& Doing() const { return doing_; }
    // Whether the browser runs as administrator now, so that the program's input to it is
    // dropped (the user sets it back once Zentrel says so, or after a while).
    bool BrowserElevated() const { return browserElevated_; }

private:
    void Start(std::uint64_t now);
    void End();
    void MovePopupsOverAnchor();
    // The table takes in at once what the user changed of its browser window.
    void SyncTable();
    // The target grid on the screen (with a margin), from where the reader last found the anchor.
    platform::WindowRect GridOnScreen();
    platform::WindowHandle Window(const std::string& title, const std::string& className,
                                  const platform::WindowRect& rect, bool onTop);

    platform::sim::SimDesktop& desktop_;
    World world_;
    practice::PracticeRandom random_;
    std::vector<BusyKind> kinds_;
    Disturbances& counts_;

    std::uint64_t nextAt_ = 0;
    std::uint64_t endAt_ = 0;
    std::function<void()> undo_;
    // The disturbance also ends once auto-play goes off (the user reads why).
    bool endWhenAutoPlayOff_ = false;
    bool browserElevated_ = false;
    std::string doing_;
    std::set<platform::WindowHandle> popupsSeen_;
};

}  // namespace zentrel_sim
