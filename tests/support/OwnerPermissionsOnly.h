#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <exception>
#include <thread>

// Root passes every file permission check, so a test of a read-only file or folder would
// prove nothing under CI, which runs as root. This runs `action` on a thread of its own that
// has given up the capabilities that override file permissions, from its permitted set too
// (access() looks there), so the thread meets the checks as the file's owner would. The rest
// of the test program keeps its rights. Returns false when the thread could not give them up;
// an exception the action raises comes out of this call.
template <typename Action> bool RunWithOwnerPermissionsOnly(Action&& action)
{
    if (geteuid() != 0) {
        action();
        return true;
    }
    bool dropped = false;
    std::exception_ptr raised;
    std::thread thread([&] {
        __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct capabilities[2] = {};
        if (syscall(SYS_capget, &header, capabilities) != 0)
            return;
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            capabilities[0].effective &= ~(1u << capability);
            capabilities[0].permitted &= ~(1u << capability);
            capabilities[0].inheritable &= ~(1u << capability);
        }
        dropped = syscall(SYS_capset, &header, capabilities) == 0;
        if (!dropped)
            return;
        try {
            action();
        } catch (...) {
            raised = std::current_exception();
        }
    });
    thread.join();
    if (raised)
        std::rethrow_exception(raised);
    return dropped;
}
