// SPDX-License-Identifier: GPL-3.0-or-later
// What the authoring tools share: reading a whole input (a file or standard
// input), writing an output without ever leaving half a file behind, and the
// exit codes of every tool.
#pragma once

#include <string>
#include <vector>

// 0 all is well, 1 the input has problems, 2 wrong usage or a file that
// cannot be read or written, 5 memory ran out (the game's own code for it).
enum tool_exit { exit_ok = 0, exit_problems = 1, exit_usage = 2, exit_out_of_memory = 5 };

// From here on, memory that runs out ends the tool with "TOOL: not enough
// memory" and exit_out_of_memory, in the place of the C++ library's abort;
// an output file being written is taken away first. tool_name must stay.
void end_when_memory_runs_out(const char* tool_name);

// The name an input is reported under: "-" or "" reads standard input.
std::string input_label(const std::string& path);

// Reads the whole of path ("-" or "" for standard input) as bytes. On failure
// returns false with a message that names the file and the reason.
bool read_input(const std::string& path, std::string& data, std::string& error);

// False, with a message, when output names one of the inputs (by any path
// or link to the same file): writing it would lose the input before it had
// been read whole, or replace the author's own file with what became of it.
bool output_clear_of_inputs(const std::string& output, const std::vector<std::string>& inputs, std::string& error);

// Writes data to path ("-" or "" for standard output). A regular file, or a
// name not yet taken, is written beside its final place and then renamed
// over it, so a failure leaves the old file as it was. A device, a pipe or a
// terminal is written in place; a symbolic link is kept and the file it
// points at written by the same rules. On failure returns false with a
// message.
bool write_output(const std::string& path, const std::string& data, std::string& error);
