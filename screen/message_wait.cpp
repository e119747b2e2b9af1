#include "screen/message_wait.h"

#include "platform/system.h"

namespace screen {

void PumpMessages() { platform::Os().PumpMessages(); }

void WaitPumpingMessages(std::uint32_t milliseconds) {
    platform::System& os = platform::Os();
    const std::uint32_t start = os.TickCount();
    while (static_cast<std::uint32_t>(os.TickCount() - start) < milliseconds) {
        os.PumpMessages();
        os.Sleep(1);
    }
}

}  // namespace screen
