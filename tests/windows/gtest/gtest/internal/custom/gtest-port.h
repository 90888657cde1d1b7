// GoogleTest's hook for a port's own pieces, for the 32-bit Windows build.
// Its compiler's thread model has no std::mutex or std::condition_variable,
// which GoogleTest's Notification is made of; a Win32 event serves instead.
#pragma once

#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
public:
    Notification() : Event(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { ::CloseHandle(Event); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { ::SetEvent(Event); }
    void WaitForNotification() { ::WaitForSingleObject(Event, INFINITE); }

private:
    HANDLE Event;
};

} // namespace internal
} // namespace testing
