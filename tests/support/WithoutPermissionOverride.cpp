// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WithoutPermissionOverride.h"

#include <sys/syscall.h>
#include <unistd.h>

// If capget fails, m_dropped stays false and the destructor restores nothing.
WithoutPermissionOverride::WithoutPermissionOverride()
{
    if (::syscall(SYS_capget, &m_header, m_saved) != 0)
        return;
    __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
    // Only the effective set is lowered; the permitted set keeps both capabilities, so the
    // destructor can raise them again.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_dropped = ::syscall(SYS_capset, &m_header, lowered) == 0;
}

WithoutPermissionOverride::~WithoutPermissionOverride()
{
    // Restores the saved sets only when the drop succeeded.
    if (m_dropped)
        ::syscall(SYS_capset, &m_header, m_saved);
}
