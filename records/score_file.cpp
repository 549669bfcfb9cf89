// Reading and writing the file "scores".
#include "records/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
long system_write(int fd, const void* data, unsigned long size) { return long(::write(fd, data, size)); }
int system_sync(int fd) { return ::fsync(fd); }
int system_close(int fd) { return ::close(fd); }
int system_rename(const char* from, const char* to) { return std::rename(from, to); }

bool is_line_end(int c) { return c == '\n' || c == '\r'; }

}  // namespace

const score_file_ops system_score_ops = {system_create, system_write, system_sync, system_close,
                                         system_rename};
score_file_ops score_ops = system_score_ops;

score_reader::score_reader(const char* file_name)
    : file(is_data_file(file_name) ? std::fopen(file_name, "rb") : nullptr), failed(!file) {}

score_reader::~score_reader() {
    if (file) std::fclose(file);
}

bool score_reader::next(score_entry& entry) {
    if (failed) return false;
    failed = true;  // until the whole entry has been read

    // The initials: the first three characters of the line, spaces included.
    int n = 0;
    while (n < 3) {
        int c = std::getc(file);
        if (c == EOF) return false;
        if (is_line_end(c)) {
            std::ungetc(c, file);
            break;
        }
        entry.initials[n++] = char(c);
    }
    entry.initials[n] = 0;

    // The score, after any white space.
    int c;
    do c = std::getc(file);
    while (c == ' ' || c == '\t' || is_line_end(c));
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = std::getc(file);
    }
    if (c < '0' || c > '9') return false;
    long value = 0;
    for (; c >= '0' && c <= '9'; c = std::getc(file)) {
        value = value * 10 + (c - '0');
        if (value > 32768) return false;  // does not fit the table's 16 bits
    }
    if (negative) value = -value;
    if (value > 32767) return false;

    // The line end: carriage return and line feed, a bare line feed, or the
    // end of the file after the last line. Blanks before it are forgiven.
    while (c == ' ' || c == '\t') c = std::getc(file);
    if (c == '\r') {
        c = std::getc(file);
        if (c != '\n' && c != EOF) std::ungetc(c, file);
    } else if (c != '\n' && c != EOF) {
        return false;  // something else behind the number: not a score
    }

    entry.score = int16_t(value);
    failed = false;
    return true;
}

std::string follow_links(const char* name) {
    std::string path = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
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
    return path;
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

bool write_score_table(const char* file_name, const score_entry* table, int count) {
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

    std::string new_name = std::string(file_name) + ".new";
    int fd = score_ops.create(new_name.c_str());
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        long n = score_ops.write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += size_t(n);
    }
    ok = ok && score_ops.sync(fd) == 0;
    ok = score_ops.close(fd) == 0 && ok;
    ok = ok && score_ops.rename(new_name.c_str(), file_name) == 0;
    if (!ok) {
        ::unlink(new_name.c_str());
        return false;
    }

    // Make the rename itself last: sync the directory that holds the file.
    std::string dir = file_name;
    size_t slash = dir.rfind('/');
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}
