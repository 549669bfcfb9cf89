// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-sprite: turns a quiz author's PNG pictures into the game's sprite
// files and back, and lays out every sprite of a directory on one sheet.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "import/tool_io.h"
#include "tools/common/command_line.h"
#include "tools/common/sprite_file.h"
#include "tools/sprite/sprite_convert.h"

namespace {

const char* const usage_text =
    "Usage: tarnwick-sprite to-bmp [-o OUTPUT.bmp] [INPUT.png]\n"
    "       tarnwick-sprite to-png [-o OUTPUT.png] [INPUT.bmp]\n"
    "       tarnwick-sprite sheet [--scale N] [-o OUTPUT.png] [DIRECTORY]\n";

const char* const help_text =
    "The sprite tool for Tarnwick quiz authors.\n"
    "\n"
    "A sprite is a 50 x 50 picture in the game's 16 colours, kept in a 4-bit\n"
    "Windows bitmap file (NAME.bmp beside the game). Colour 0, black, is\n"
    "transparent: the game never draws it.\n"
    "\n"
    "  to-bmp   turn a PNG picture into a sprite file. Pictures of any size up to\n"
    "           50 x 50 are taken; one smaller than 50 x 50 stands at the top\n"
    "           left of the sprite and the rest is transparent. Each colour\n"
    "           becomes the nearest palette colour; black, and pixels at most\n"
    "           half opaque (alpha 127 or less), become colour 0. A colour\n"
    "           further than 48 levels (of red, green and blue together) from\n"
    "           every palette colour is warned about, with where it is first.\n"
    "  to-png   turn a sprite file into a 50 x 50 PNG, colour 0 transparent\n"
    "  sheet    draw every sprite file (*.bmp) of DIRECTORY (default: the\n"
    "           current one), magnified, in name order, in rows of eight, on\n"
    "           the game's black background, each with its name under it in\n"
    "           the game's small font; the names are listed on standard error\n"
    "           too, with their rows and columns\n"
    "\n"
    "INPUT is a file, or standard input when it is missing or \"-\"; the result\n"
    "goes to standard output, or to OUTPUT with -o (written whole or not at all).\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   write to FILE instead of standard output\n"
    "      --scale N       (sheet) magnify N times, 1 to 16 (default 4)\n"
    "  -h, --help          show this help\n"
    "\n"
    "The game's palette (red, green, blue on the display's 0 to 63 scale):\n"
    "   0 black 0 0 0            8 light grey 35 35 35\n"
    "   1 deep red purple 37 0 15 9 red 60 0 0\n"
    "   2 mid green 0 30 0       10 light green 20 50 5\n"
    "   3 kharki 25 35 10        11 yellow 63 63 0\n"
    "   4 deep blue 0 0 30       12 blue 0 0 60\n"
    "   5 dark lilac 30 5 25     13 magenta 63 0 63\n"
    "   6 blue grey 15 15 30     14 light blue 0 56 60\n"
    "   7 dark grey 20 20 20     15 white 63 63 63\n"
    "\n"
    "Exit status: 0 all is well (warnings included), 1 the input is not a\n"
    "picture the tool can take, 2 wrong usage or a file that cannot be read or\n"
    "written.\n";

const tool_syntax syntax = {
    "tarnwick-sprite",
    usage_text,
    help_text,
    {{"to-bmp", false, "-"}, {"to-png", false, "-"}, {"sheet", false, "."}},
    {
        {"--output", "-o", nullptr, option_kind::output_file, 0, 0, false},
        {"--scale", nullptr, "sheet", option_kind::whole_number, 1, 16, false},
    },
};

int fail(const std::string& message, int status) { return tool_fail(syntax, message, status); }

// The sprite file code reads and writes named files; standard input and
// output go through a temporary file.
struct temporary_file {
    std::string path;
    temporary_file() {
        char name[] = "/tmp/tarnwick-sprite-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
            path = name;
        }
    }
    ~temporary_file() {
        if (!path.empty()) unlink(path.c_str());
    }
};

int to_bmp(const std::string& input, const std::string& output) {
    std::string data, error;
    if (!read_input(input, data, error)) return fail(error, exit_usage);
    const std::string label = input_label(input);
    rgba_image image;
    if (!decode_png(data, image, error)) return fail(label + ": " + error, exit_problems);
    sprite_pixels pixels;
    std::vector<std::string> notes;
    if (!image_to_sprite(image, pixels, notes, error)) return fail(label + ": " + error, exit_problems);
    for (const std::string& n : notes)
        std::fprintf(stderr, "%s: %s%s\n", label.c_str(), n.compare(0, 8, "warning:") == 0 ? "" : "note: ",
                     n.c_str());
    if (!output.empty() && output != "-") {
        if (!write_sprite_bmp(output, pixels)) return fail(output + ": cannot write the sprite file", exit_usage);
        return exit_ok;
    }
    temporary_file temp;
    std::string bmp;
    if (temp.path.empty() || !write_sprite_bmp(temp.path, pixels) || !read_input(temp.path, bmp, error))
        return fail("cannot make the sprite file in a temporary file", exit_usage);
    if (!write_output("-", bmp, error)) return fail(error, exit_usage);
    return exit_ok;
}

bool read_sprite(const std::string& input, sprite_pixels& pixels, std::string& error) {
    std::string data;
    if (!read_input(input, data, error)) return false;
    temporary_file temp;
    if (temp.path.empty() || !write_output(temp.path, data, error) || !read_sprite_bmp(temp.path, pixels)) {
        error = input_label(input) + ": cannot read it as a sprite file";
        return false;
    }
    if (data.size() < 1518)
        std::fprintf(stderr, "%s: note: the file is %zu bytes, shorter than a sprite file's 1518: the game "
                     "leaves the pixels it does not reach transparent\n", input_label(input).c_str(), data.size());
    else if (data.compare(0, 2, "BM") != 0)
        std::fprintf(stderr, "%s: note: not a Windows bitmap file, but the game reads it as one\n",
                     input_label(input).c_str());
    return true;
}

int to_png(const std::string& input, const std::string& output) {
    sprite_pixels pixels;
    std::string error, png;
    if (!read_sprite(input, pixels, error)) return fail(error, exit_usage);
    if (!encode_png(sprite_to_image(pixels), png, error)) return fail(error, exit_usage);
    if (!write_output(output, png, error)) return fail(error, exit_usage);
    return exit_ok;
}

bool is_sprite_name(const std::string& name) {
    if (name.size() < 5) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".bmp";
}

int sheet(const std::string& directory, const std::string& output, int scale) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) return fail(directory + ": cannot open the directory", exit_usage);
    std::vector<std::string> names;
    while (const dirent* e = readdir(dir))
        if (is_sprite_name(e->d_name)) names.push_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    if (names.empty()) return fail(directory + ": no sprite files (*.bmp) in it", exit_problems);
    std::vector<named_sprite> sprites;
    for (const std::string& name : names) {
        named_sprite s;
        s.name = name;
        std::string error;
        if (!read_sprite(directory + "/" + name, s.pixels, error)) return fail(error, exit_usage);
        sprites.push_back(s);
    }
    for (size_t i = 0; i < names.size(); ++i)
        std::fprintf(stderr, "row %zu, column %zu: %s\n", i / 8 + 1, i % 8 + 1, names[i].c_str());
    std::string png, error;
    if (!encode_png(contact_sheet(sprites, scale), png, error)) return fail(error, exit_usage);
    if (!write_output(output, png, error)) return fail(error, exit_usage);
    return exit_ok;
}

}  // namespace

int main(int argc, char** argv) {
    end_when_memory_runs_out("tarnwick-sprite");
    tool_args args;
    const int scanned = scan_command_line(syntax, argc, argv, args);
    if (scanned != scan_go_on) return scanned;
    const std::string& output = args.output;
    if ((output.empty() || output == "-") && isatty(STDOUT_FILENO))
        return usage_error(syntax, "the result is a binary file: give -o FILE or redirect standard output");
    if (args.command == "sheet") {
        if (args.inputs[0] == "-") return usage_error(syntax, "sheet reads a directory, not standard input");
        const given_option* scale = last_given(args, "--scale");
        return sheet(args.inputs[0], output, scale ? static_cast<int>(scale->number) : 4);
    }
    std::string error;
    if (!output_clear_of_inputs(output, args.inputs, error)) return usage_error(syntax, error);
    if (args.command == "to-bmp") return to_bmp(args.inputs[0], output);
    return to_png(args.inputs[0], output);
}
