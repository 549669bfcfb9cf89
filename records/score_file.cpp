// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the file "scores".
#include "records/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/data_file.h"

namespace {

// Whatever was left at the new file's name (the file of a run that was
// killed, a link, a pipe) goes first, and the file is made afresh: a link
// there must not carry the table into a file elsewhere, and a pipe must not
// hold the game until something reads it.
int system_create(const char* path) {
    ::unlink(path);
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}
// The new file takes the old one's mode and group, so that a table shared
// by a group of players (mode 0664, group games) stays shared.
int system_keep_mode_and_group(int fd, const struct stat* old) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return -1;
    if (now.st_gid != old->st_gid && ::fchown(fd, uid_t(-1), old->st_gid) != 0) return -1;
    return ::fchmod(fd, old->st_mode & 07777);
}
long system_write(int fd, const void* data, unsigned long size) { return long(::write(fd, data, size)); }
int system_sync(int fd) { return ::fsync(fd); }
int system_close(int fd) { return ::close(fd); }
int system_rename(const char* from, const char* to) { return std::rename(from, to); }
// The table itself, for writing in place: never anything but an ordinary
// file (a pipe put there since must not hold the game).
int system_open_in_place(const char* path) {
    int fd = ::open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}
int system_truncate(int fd, unsigned long size) { return ::ftruncate(fd, off_t(size)); }

bool is_line_end(int c) { return c == '\n' || c == '\r'; }

}  // namespace

const score_file_ops system_score_ops = {system_create, system_keep_mode_and_group, system_write,
                                         system_sync,   system_close,               system_rename,
                                         system_open_in_place, system_truncate};
score_file_ops score_ops = system_score_ops;

score_reader::score_reader(const char* file_name) : failed(true) {
    if (!is_data_file(file_name)) return;
    FILE* file = std::fopen(file_name, "rb");
    // A table that is there but cannot be opened for want of memory is no
    // missing table: the entry would write the new one over the players' own.
    if (!file) check_open_failed();
    if (!file) return;
    char buff[4096];
    for (size_t n; text.size() < max_table_bytes && (n = std::fread(buff, 1, sizeof buff, file)) > 0;)
        text.append(buff, std::min(n, max_table_bytes - text.size()));
    std::fclose(file);
    failed = false;
}

bool score_reader::next(score_entry& entry) {
    if (failed) return false;
    for (;;) {
        const int r = read_score_entry(text, at, entry);
        if (r > 0) return true;
        if (r < 0) break;
    }
    failed = true;
    return false;
}

int read_score_entry(std::string_view text, size_t& at, score_entry& entry) {
    const auto get = [&]() -> int { return at < text.size() ? static_cast<unsigned char>(text[at++]) : EOF; };
    const auto unget = [&](int c) {
        if (c != EOF) --at;
    };

    // The initials: the first three characters of the line, spaces
    // included. Only a line end stops them early: a carriage return of
    // their own (not the one before a line feed) is one of them.
    int n = 0;
    while (n < 3) {
        int c = get();
        if (c == EOF) return -1;
        const bool line_end = c == '\n' || (c == '\r' && (at == text.size() || text[at] == '\n'));
        if (line_end) {
            unget(c);
            break;
        }
        entry.initials[n++] = char(c);
    }
    entry.initials[n] = 0;

    // The score, after any white space. When that runs into a later line and
    // the entry fails there, that line is read again as an entry of its own:
    // an empty or a short line never costs the entry below it.
    size_t later_line = std::string_view::npos;  // where the last line crossed begins
    int c;
    for (;;) {
        c = get();
        if (c == '\n') later_line = at;
        if (c != ' ' && c != '\t' && !is_line_end(c)) break;
    }
    if (c == EOF) return -1;
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = get();
    }
    bool good = c >= '0' && c <= '9';
    long value = 0;
    while (good && c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        if (value > 32768)
            good = false;  // does not fit the table's 16 bits
        else
            c = get();
    }
    if (negative) value = -value;
    if (value > 32767) good = false;

    // The line end: carriage return and line feed, a bare line feed, or the
    // end of the file after the last line. Whatever stands between the
    // number and the line end (blanks, a second number, letters, a zero
    // byte) is passed over: the score is the number.
    if (good) {
        while (c != '\n' && c != EOF) c = get();
        entry.score = int16_t(value);
        return 1;
    }

    // Not an entry: the reading goes on at the next line, which is the line
    // the failure came in when the score was sought past a line end.
    if (later_line != std::string_view::npos)
        at = later_line;
    else
        while (c != '\n' && c != EOF) c = get();
    return 0;
}

std::string table_written_at(const char* name) {
    std::string path = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return path;  // a table still to be made there
        if (S_ISREG(st.st_mode)) return path;
        if (!S_ISLNK(st.st_mode)) break;
        char target[4096];
        ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n <= 0) break;
        target[n] = 0;
        if (target[0] == '/') {
            path = target;
        } else {
            size_t slash = path.rfind('/');
            path = slash == std::string::npos ? std::string(target) : path.substr(0, slash + 1) + target;
        }
    }
    // A link to a device, a pipe or a directory, or links without an end:
    // no table lies there, and the table replaces the name itself.
    return name;
}

std::string directory_of(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

int read_score_table(const char* file_name, score_entry* table, int max) {
    score_reader reader(file_name);
    int n = 0;
    while (n < max && reader.next(table[n])) ++n;
    return n;
}

bool score_qualifies(const score_entry* table, int count, int max, int score) {
    return count < max || score >= table[max - 1].score;
}

int insert_score(score_entry* table, int count, int max, const score_entry& entry) {
    if (count < max) ++count;
    table[count - 1] = entry;
    // The pass always runs to the top; on its way it also swaps older
    // neighbours of equal score.
    for (int c = count - 1; c >= 1; --c) {
        if (table[c].score >= table[c - 1].score) {
            score_entry t = table[c];
            table[c] = table[c - 1];
            table[c - 1] = t;
        }
    }
    return count;
}

namespace {

std::string table_text(const score_entry* table, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Always three characters of initials, so that the line reads back
        // as it was written even when fewer were ever read.
        char initials[4] = {' ', ' ', ' ', 0};
        for (int k = 0; k < 3 && table[i].initials[k]; ++k) initials[k] = table[i].initials[k];
        text += initials;
        text += ' ';
        text += std::to_string(table[i].score);
        text += "\r\n";
    }
    return text;
}

bool write_all(int fd, const std::string& text) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    for (size_t done = 0; done < text.size();) {
        long n = score_ops.write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

enum class replaced { done, failed, no_new_file };

// The new table in a new file beside the old one, flushed to the disk and
// renamed over it. no_new_file: the directory takes no new file, or the new
// one cannot have the old one's mode and group; nothing has changed.
replaced replace_table(const std::string& target, const std::string& text, const struct stat* old) {
    const std::string new_name = target + ".new";
    int fd = score_ops.create(new_name.c_str());
    if (fd < 0) return replaced::no_new_file;
    if (old && score_ops.keep_mode_and_group(fd, old) != 0) {
        score_ops.close(fd);
        ::unlink(new_name.c_str());
        return replaced::no_new_file;
    }
    bool ok = write_all(fd, text);
    ok = ok && score_ops.sync(fd) == 0;
    ok = score_ops.close(fd) == 0 && ok;
    ok = ok && score_ops.rename(new_name.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(new_name.c_str());
        return replaced::failed;
    }
    // Make the rename itself last: sync the directory that holds the file.
    int dfd = ::open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return replaced::done;
}

// The table written over the old one in the same file, where no new file can
// be made beside it. Its bytes are written first, with line ends after them
// where the old file was longer (a reader skips empty lines), and only then
// is the file cut to the new table's length, so that at every moment the
// file reads as the old table or the new one. When a step fails the old
// bytes are put back.
bool rewrite_in_place(const std::string& target, const std::string& text) {
    std::string old_text;
    FILE* in = std::fopen(target.c_str(), "rb");
    if (!in) check_open_failed();
    if (in) {
        char buff[4096];
        for (size_t n; (n = std::fread(buff, 1, sizeof buff, in)) > 0;) old_text.append(buff, n);
        std::fclose(in);
    }
    int fd = score_ops.open_in_place(target.c_str());
    if (fd < 0) return false;
    std::string image = text;
    if (old_text.size() > image.size()) image.append(old_text.size() - image.size(), '\n');
    bool ok = write_all(fd, image) && score_ops.truncate(fd, text.size()) == 0 && score_ops.sync(fd) == 0;
    if (!ok) {
        if (write_all(fd, old_text)) score_ops.truncate(fd, old_text.size());
        score_ops.sync(fd);
    }
    score_ops.close(fd);  // after the sync it has nothing left to report
    return ok;
}

}  // namespace

bool write_score_table(const char* file_name, const score_entry* table, int count) {
    const std::string text = table_text(table, count);
    // Through a link at the name, the table is written where the link
    // leads, and the link stays.
    const std::string target = table_written_at(file_name);
    struct stat old;
    const bool is_file = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const replaced r = replace_table(target, text, is_file ? &old : nullptr);
    if (r == replaced::done) return true;
    return r == replaced::no_new_file && is_file && rewrite_in_place(target, text);
}
