// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Root passes every permission check; for a while this process goes without
// that power, so that file modes count as for an ordinary user. Nothing to do
// where the tests run as an ordinary user.
#include <linux/capability.h>

class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride();
    ~WithoutPermissionOverride();
    WithoutPermissionOverride(const WithoutPermissionOverride &) = delete;
    WithoutPermissionOverride &operator=(const WithoutPermissionOverride &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};
