#pragma once
// BusyUser: the disturbances of a player's busy desktop during a zentrel-sim run, one at a time
// at random moments of virtual time (seeded): a window titled like one of the game's popups,
// Zentrel's own window or another program's over the grid, the user pressing and clicking the
// mouse elsewhere, switching to another window, zooming the page, moving or resizing the
// browser, a popup moved over the anchor, and the game window closed and opened again. It acts
// on the desktop as a user would and leaves the table's rules alone; the run counts what it did.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "game/location_state.h"
#include "platform/sim/sim_desktop.h"
#include "practice/random.h"
#include "practice/sim_host.h"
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
        // Whether Zentrel plays now (its AutoPlay button shows it).
        std::function<bool()> autoPlayOn;
        // Where Zentrel's reader has located the game (the user aims at what Zentrel reads).
        std::function<const game::GameLocationState&()> zentrelSees;
    };

    BusyUser(platform::sim::SimDesktop& desktop, World world, std::uint64_t seed,
             Disturbances& counts);
    BusyUser(const BusyUser&) = delete;
    BusyUser& operator=(const BusyUser&) = delete;

    // Once per slice of the run: ends the disturbance whose time is up and starts the next one
    // when its moment comes; moves every new popup of the table over the anchor now and then.
    void Step(std::uint64_t now);
    // What it is doing now, for the run's notes.
    const std::string& Doing() const { return doing_; }

private:
    void Start(std::uint64_t now);
    void End();
    void MovePopupsOverAnchor();
    // The target grid on the screen (with a margin), from where the reader last found the anchor.
    platform::WindowRect GridOnScreen();
    platform::WindowHandle Window(const std::string& title, const std::string& className,
                                  const platform::WindowRect& rect, bool onTop);

    platform::sim::SimDesktop& desktop_;
    World world_;
    practice::PracticeRandom random_;
    Disturbances& counts_;

    std::uint64_t nextAt_ = 0;
    std::uint64_t endAt_ = 0;
    std::function<void()> undo_;
    std::string doing_;
    std::set<platform::WindowHandle> popupsSeen_;
};

}  // namespace zentrel_sim
