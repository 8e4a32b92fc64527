// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A guard for calls that must not wait on a FIFO: should the call still be
// running after a generous while, the guard opens the FIFOs from the other
// end, which frees a reader or writer stuck in open() or read(), and notes it.
// The test then fails instead of hanging.
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class FifoRescue
{
public:
    explicit FifoRescue(const QStringList &fifos, int seconds = 10);
    ~FifoRescue();
    // Call once the guarded call has returned; true when it had to be freed.
    bool finish();

private:
    void watch(QStringList fifos, int seconds);
    std::mutex m_mutex;
    std::condition_variable m_returned;
    bool m_done = false;
    std::atomic<bool> m_rescued{false};
    std::thread m_thread;
};
