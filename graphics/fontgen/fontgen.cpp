// Placeholder until the font builder lands: writes empty font tables.
#include <cstdio>
int main(int argc, char** argv) {
    if (argc != 4) return 2;
    FILE* f = std::fopen(argv[3], "w");
    if (!f) return 2;
    std::fputs("// no fonts yet\n", f);
    return std::fclose(f) == 0 ? 0 : 2;
}
