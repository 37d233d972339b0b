// POSIX side of the thread classes, for the native build: thread ids only;
// priorities are not changed there.
#include <sys/syscall.h>
#include <unistd.h>

#include "desktop/threads_platform.h"

namespace desktop::platform {

std::uint32_t CurrentThreadSystemId() { return static_cast<std::uint32_t>(::syscall(SYS_gettid)); }
void SetCurrentThreadPriority(TThreadPriority) {}
void SetThreadPriorityById(std::uint32_t, TThreadPriority) {}
void ServiceSentMessages() {}

}  // namespace desktop::platform
