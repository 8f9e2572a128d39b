/*
 * Keeps the test hook in an atomic, so one thread may set it while others read it.
 */
#include "io/FileSystem.h"

#include <atomic>

namespace FileSystem {

namespace {

std::atomic<FailureHook> failureHook{nullptr};

}

void SetFailureHook(FailureHook hook)
{
    failureHook.store(hook);
}

int InjectedFailure(Call call)
{
    const FailureHook hook = failureHook.load(std::memory_order_relaxed);
    return hook ? hook(call) : 0;
}

}
