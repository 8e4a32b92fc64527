// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FifoRescue.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

FifoRescue::FifoRescue(const QStringList &fifos, int seconds)
    : m_thread([this, fifos, seconds] { watch(fifos, seconds); })
{
}

FifoRescue::~FifoRescue() { finish(); }

bool FifoRescue::finish()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_returned.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    return m_rescued;
}

void FifoRescue::watch(QStringList fifos, int seconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_returned.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; }))
        return;
    m_rescued = true;
    // Opened for reading and writing, a FIFO never blocks the opener and
    // counts as both ends; closed again, a stuck reader sees the end of it.
    while (!m_returned.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; }))
        for (const QString &fifo : fifos) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
}
