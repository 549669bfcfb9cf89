#include "base/data_file.h"

#include <sys/stat.h>

bool is_data_file(const char* name) {
    struct stat st;
    return name != nullptr && ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}
