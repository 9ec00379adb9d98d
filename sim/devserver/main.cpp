// devserver: the application server on loopback, answering from canned files, so the
// application runs on one machine with no outside server.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "CannedServer.h"

namespace {

struct Options {
    int port = 8080;
    std::string replies = VANTU_SIM_DIR "/replies";
    std::string pages = VANTU_SIM_DIR "/pages";
};

bool parsePort(const std::string& text, int& port) {
    try {
        std::size_t used = 0;
        port = std::stoi(text, &used);
        return used == text.size() && port >= 0 && port <= 65535;
    } catch (const std::exception&) {
        return false;
    }
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "devserver: " << name << " needs a value\n";
            return false;
        }
        std::string value = argv[++i];
        if (name == "--port") {
            if (!parsePort(value, options.port)) {
                std::cerr << "devserver: bad port " << value << "\n";
                return false;
            }
        } else if (name == "--replies") {
            options.replies = value;
        } else if (name == "--pages") {
            options.pages = value;
        } else {
            std::cerr << "devserver: unknown option " << name << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: devserver [--port N (0: any free port)] [--replies DIR] [--pages DIR]\n";
        return 2;
    }
    // The server's threads inherit the blocked signals, so only the main thread takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    CannedServer server(options.replies, options.pages);
    std::optional<int> port = server.bind(options.port);
    if (!port) {
        std::cerr << "devserver: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    std::cout << "devserver listening on http://127.0.0.1:" << *port << std::endl;
    std::atomic<bool> finished = false;
    bool served = true;
    std::thread serving([&] {
        served = server.listen();
        finished = true;
        // A failed listen ends the program through the same wait as a stop signal.
        kill(getpid(), SIGTERM);
    });
    int received = 0;
    sigwait(&stopSignals, &received);
    // A stop is only heard once the server listens.
    while (!finished && !server.isRunning()) {
        std::this_thread::yield();
    }
    server.stop();
    serving.join();
    return served ? EXIT_SUCCESS : EXIT_FAILURE;
}
