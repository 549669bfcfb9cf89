// SPDX-License-Identifier: GPL-3.0-or-later
// An X server that takes connections and never answers them, for the test
// of a program stuck in the X library at start-up. Listens on the loopback
// address at the first free port of the displays 100 to 199, writes the
// display's number and a line end on standard output, then a line
// "connected" for each connection, and runs until it is ended.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

int main() {
    int listener = -1, display = 100;
    for (; display < 200; ++display) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        if (listener < 0) return 1;
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(6000 + display));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(listener, 8) == 0) break;
        close(listener);
        listener = -1;
    }
    if (listener < 0) return 1;
    std::printf("%d\n", display);
    std::fflush(stdout);
    for (;;) {
        int c = accept(listener, nullptr, nullptr);  // kept open, never read or answered
        if (c < 0) continue;
        std::printf("connected\n");
        std::fflush(stdout);
    }
}
