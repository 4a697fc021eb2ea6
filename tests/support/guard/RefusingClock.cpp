#include "SetTimeDate.h"

#include <cerrno>

// Linked into every test program: before any test runs, setting the PC's clock is refused
// unless a test installs its own fake service.
namespace {

class RefusingTimeSettingService final : public TimeSettingService {
public:
    int setSystemDate(int, int, int) override { return EPERM; }
    int setSystemTime(int, int, int, int) override { return EPERM; }
};

const bool installed = [] {
    static RefusingTimeSettingService refusing;
    TimeSettingService::setFallback(&refusing);
    return true;
}();

} // namespace
