// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-tune: lets a quiz author hear a tune file without starting the
// game (rendered to a WAV file exactly as the game's speaker plays it) and
// checks it for what would go wrong.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "import/tool_io.h"
#include "sound/noise.h"
#include "tools/common/command_line.h"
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

const tool_syntax syntax = {
    "tarnwick-tune",
    usage_text,
    help_text,
    {{"render", false, "-"}, {"check", true, "-"}},
    {
        {"--output", "-o", "render", option_kind::output_file, 0, 0, false},
        {"--rate", nullptr, "render", option_kind::whole_number, 8000, 192000, false},
    },
};

int fail(const std::string& message) { return tool_fail(syntax, message, exit_usage); }

int render(const std::string& input, const std::string& output, int rate) {
    std::string data, error;
    if (!output_clear_of_inputs(output, {input}, error)) return usage_error(syntax, error);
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
    return check_inputs(syntax, inputs, [](const std::string& label, const std::string& data) -> int {
        const tune_scan scan = scan_tune(data);
        for (const tune_problem& p : scan.problems) report_problem(label, p.line, p.message);
        return scan.problems.empty() ? exit_ok : exit_problems;
    });
}

}  // namespace

int main(int argc, char** argv) {
    end_when_memory_runs_out("tarnwick-tune");
    tool_args args;
    const int scanned = scan_command_line(syntax, argc, argv, args);
    if (scanned != scan_go_on) return scanned;
    if (args.command == "check") return check(args.inputs);
    const given_option* rate = last_given(args, "--rate");
    return render(args.inputs[0], args.output, rate ? static_cast<int>(rate->number) : 48000);
}
