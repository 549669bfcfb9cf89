// tarnwick-tune: lets a quiz author hear a tune file without starting the
// game (rendered to a WAV file exactly as the game's speaker plays it) and
// checks it for what would go wrong.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sound/noise.h"
#include "tools/common/tool_io.h"
#include "tools/tune/tune_tool.h"

namespace {

const char* const usage_text =
    "Usage: tarnwick-tune render [--rate HZ] [-o OUTPUT.wav] [INPUT]\n"
    "       tarnwick-tune check [FILE...]\n";

const char* const help_text =
    "The tune tool for Tarnwick quiz authors.\n"
    "\n"
    "A tune file (NAME.no1 for sound level 1, NAME.no2 for level 2) is a list of\n"
    "whole numbers separated by blanks or line ends: each is one step of the\n"
    "tune, a tone of that many hertz, or 0 for silence. Every step lasts one tick\n"
    "of the PC's clock, 1/18.2 of a second (about 55 ms), and a tune holds at\n"
    "most 550 steps.\n"
    "\n"
    "  render   write the tune as a WAV file (16-bit mono) with the game's own\n"
    "           square wave: what the game plays, step for step, each a whole\n"
    "           tick (in the game the first step may be shorter, as a tune\n"
    "           starts somewhere between two ticks)\n"
    "  check    report, as FILE:LINE: message, steps past the 550th, text that\n"
    "           ends the tune early, tones below 19 Hz that do nothing, and\n"
    "           numbers the speaker gets otherwise than written\n"
    "\n"
    "INPUT is a file, or standard input when it is missing or \"-\"; the WAV goes\n"
    "to standard output, or to OUTPUT with -o (written whole or not at all).\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   write to FILE instead of standard output\n"
    "      --rate HZ       samples a second, 8000 to 192000 (default 48000)\n"
    "  -h, --help          show this help\n"
    "\n"
    "Exit status: 0 all is well, 1 check found problems, 2 wrong usage or a\n"
    "file that cannot be read or written.\n";

int usage_error(const std::string& message) {
    std::fprintf(stderr, "tarnwick-tune: %s\n%sTry 'tarnwick-tune --help' for more.\n", message.c_str(),
                 usage_text);
    return exit_usage;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "tarnwick-tune: %s\n", message.c_str());
    return exit_usage;
}

int render(const std::string& input, const std::string& output, int rate) {
    std::string data, error;
    if (!read_input(input, data, error)) return fail(error);
    // The game's tune reader takes only a regular file by its name: what was
    // read (a file, a pipe, standard input) goes through a file of its own.
    char path[] = "/tmp/tarnwick-tune-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return fail("cannot make a temporary file to read the tune from");
    const bool written = write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    close(fd);
    if (!written) {
        unlink(path);
        return fail("cannot make a temporary file to read the tune from");
    }
    const noise tune(path);
    unlink(path);
    const std::string wav = wav_file(render_tune(tune, rate), rate);
    if (!write_output(output, wav, error)) return fail(error);
    return exit_ok;
}

int check(const std::vector<std::string>& inputs) {
    int status = exit_ok;
    for (const std::string& input : inputs) {
        std::string data, error;
        if (!read_input(input, data, error)) {
            fail(error);
            status = exit_usage;
            continue;
        }
        const tune_scan scan = scan_tune(data);
        for (const tune_problem& p : scan.problems)
            std::printf("%s:%d: %s\n", input_label(input).c_str(), p.line, p.message.c_str());
        if (!scan.problems.empty() && status == exit_ok) status = exit_problems;
    }
    std::fflush(stdout);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "-h" || a == "--help") {
            std::fputs(usage_text, stdout);
            std::fputs("\n", stdout);
            std::fputs(help_text, stdout);
            return exit_ok;
        }
    if (args.empty()) return usage_error("no command given");
    const std::string command = args[0];
    if (command != "render" && command != "check") return usage_error("unknown command '" + command + "'");

    std::string output;
    int rate = 48000;
    std::vector<std::string> inputs;
    bool options_done = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options_done || a == "-" || a.empty() || a[0] != '-') {
            inputs.push_back(a);
        } else if (a == "--") {
            options_done = true;
        } else if ((a == "-o" || a == "--output") && command == "render") {
            if (i + 1 >= args.size()) return usage_error(a + " needs a file name");
            output = args[++i];
            if (output.empty()) return usage_error("the output file name is empty");
        } else if (a == "--rate" && command == "render") {
            if (i + 1 >= args.size()) return usage_error("--rate needs a number");
            char* end = nullptr;
            const long r = std::strtol(args[++i].c_str(), &end, 10);
            if (*end != '\0' || r < 8000 || r > 192000)
                return usage_error("--rate takes a whole number from 8000 to 192000");
            rate = static_cast<int>(r);
        } else {
            return usage_error("unknown option '" + a + "' for " + command);
        }
    }
    if (command == "check") {
        if (inputs.empty()) inputs.push_back("-");
        return check(inputs);
    }
    if (inputs.size() > 1) return usage_error("render takes one input");
    return render(inputs.empty() ? "-" : inputs[0], output, rate);
}
