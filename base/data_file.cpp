// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/data_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <new>

bool is_data_file(const char* name) {
    struct stat st;
    return name != nullptr && ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

void check_open_failed() {
    if (errno != ENOMEM) return;
    if (std::new_handler handler = std::get_new_handler()) handler();
}
