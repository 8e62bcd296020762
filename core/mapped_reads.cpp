#include "mapped_reads.h"

#include <csetjmp>
#include <csignal>
#include <mutex>

namespace tarvel {
namespace {

// The guarded read under way on this thread, if any.
thread_local sigjmp_buf* guardedRead = nullptr;

void onBusError(int signal)
{
    if (guardedRead != nullptr)
        siglongjmp(*guardedRead, 1);
    // A bus error outside a guarded read is no truncated mapping of ours: the default action
    // ends the process when the faulting access runs again.
    std::signal(signal, SIG_DFL);
}

void installHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action = {};
        action.sa_handler = onBusError;
        sigemptyset(&action.sa_mask);
        // Left by a jump, the handler must leave SIGBUS unblocked for the next guarded read.
        action.sa_flags = SA_NODEFER;
        sigaction(SIGBUS, &action, nullptr);
    });
}

} // namespace

bool readMappedBytes(void (*read)(void*), void* context)
{
    installHandler();
    sigjmp_buf jump;
    sigjmp_buf* const outer = guardedRead;
    if (sigsetjmp(jump, 0) != 0) {
        guardedRead = outer;
        return false;
    }
    guardedRead = &jump;
    read(context);
    guardedRead = outer;
    return true;
}

} // namespace tarvel
