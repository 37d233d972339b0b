#pragma once
// Internal: what the thread classes need from the operating system.

#include <cstdint>

#include "desktop/threads.h"

namespace desktop::platform {

std::uint32_t CurrentThreadSystemId();
void SetCurrentThreadPriority(TThreadPriority priority);
void SetThreadPriorityById(std::uint32_t id, TThreadPriority priority);
// Lets messages that other threads send to the calling thread's windows run
// while it waits (nothing to do outside Windows).
void ServiceSentMessages();

}  // namespace desktop::platform
