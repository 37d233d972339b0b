#pragma once
// Processes and privileges: the running processes from the system's snapshot,
// forced termination, administrator rights and private fonts.

#include <cstdint>
#include <string>
#include <vector>

namespace kes {

struct TProcess {
  std::wstring Module;    // executable file name without folder, as the snapshot gives it
  std::wstring FileName;  // full path; empty when the process cannot be opened
  std::int32_t PID = 0;
  std::int32_t ParentPID = 0;
  std::int32_t Threads = 0;
  std::int32_t Priority = 0;
  std::int32_t Flags = 0;

  // Asks the system to end the process forcibly ("taskkill /PID "n" /F",
  // started hidden; not awaited).
  void KillProcess() const;
};

// The arguments KillProcess gives taskkill for a process id.
std::wstring KillProcessArguments(std::int32_t pid);

// One record per running process, in snapshot order.
std::vector<TProcess> GetProcesses();

// Whether the process runs with administrator rights.
bool IsUserAdmin();

// Makes a font held in the raw-data resource ResName available to this process;
// false when the resource is missing or the system refuses the font.
bool InstallPrivateFont(const std::wstring& ResName);

}  // namespace kes
